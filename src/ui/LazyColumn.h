#pragma once

#include "ui/View.h"

#include <QAbstractScrollArea>

#include <map>
#include <vector>

namespace tolva {

/// Scrolls a column of rows of any height, of which only those in sight exist. Use it through `LazyList`.
///
/// A row counts as `estimatedRowHeight` until it has been seen. When heights change or rows come and go, what is in
/// sight stays where it is; a column at its very top stays there.
class LazyColumn : public QAbstractScrollArea, public Modifiers<LazyColumn> {
    Q_OBJECT

public:
    LazyColumn* spacing(int spacing);
    LazyColumn* padding(const QMargins& margins);
    /// Stays at its end as rows grow or arrive, unless the user has scrolled away from there.
    LazyColumn* followsEnd();

    void scrollToStart();
    void scrollToEnd();
    /// Scrolls as little as shows the row.
    void reveal(qsizetype index);

    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    explicit LazyColumn(int estimatedRowHeight);

    virtual QWidget* makeRow(qsizetype index) = 0;

    /// `newIndexes` says where each of the rows so far has gone, with -1 for a row that is no more.
    void rearrange(qsizetype count, const std::vector<qsizetype>& newIndexes);
    const std::map<qsizetype, QWidget*>& rowsInSight() const { return m_rows; }

    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    /// The top of a row, and how far below the top of the viewport it is to stay.
    struct Anchor {
        qsizetype index;
        int y;
    };

    qsizetype count() const { return std::ssize(m_heights); }
    int rowWidth() const;
    int topOf(qsizetype index) const;
    std::pair<qsizetype, qsizetype> indexesInSight() const;
    Anchor currentAnchor() const;
    Anchor startAnchor() const { return {0, m_padding.top()}; }
    Anchor endAnchor() const;
    bool isAtEnd() const;
    void layOut() { layOut(m_followsEnd && isAtEnd() ? endAnchor() : currentAnchor()); }
    void layOut(Anchor anchor);
    bool measureRowsInSight();
    void placeRows();

    int m_estimatedRowHeight;
    int m_spacing = 0;
    QMargins m_padding;
    bool m_followsEnd = false;
    bool m_isLayingOut = false;
    std::vector<int> m_heights;
    std::map<qsizetype, QWidget*> m_rows;
};

} // namespace tolva
