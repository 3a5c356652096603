#pragma once

#include "ui/Motion.h"
#include "ui/Surface.h"

#include <QPointer>

namespace tolva {

/// Lets the user drag the rows of a column past each other. It belongs to the column.
///
/// Each row that the pointer reaches is reported at once. The owner then gives the column the same row widgets in the
/// new order (`Surface::setViews`), and they glide to their places.
class RowReordering : public QObject {
    Q_OBJECT

public:
    /// `move` is given the index that the dragged row has, and the one it should get.
    RowReordering(Surface* column, std::function<void(int from, int to)> move);

    /// Makes a row draggable by any part that does not take the press itself, and movable by Alt+Up and Alt+Down while
    /// something in it has the focus.
    void add(QWidget* row);

    const QWidget* draggedRow() const { return m_isDragging ? m_pressedRow.data() : nullptr; }

signals:
    /// A drag began or ended, however it ended.
    void draggedRowChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dragTo(const QPoint& globalPosition);
    void endDrag();
    void moveRow(QWidget* row, int to);

    Surface* m_column;
    std::function<void(int, int)> m_move;
    QPointer<QWidget> m_pressedRow;
    QPoint m_pressPosition;
    bool m_isDragging = false;
    /// Each row with the top it comes from and the top it goes to.
    QList<std::tuple<QPointer<QWidget>, int, int>> m_glides;
    AnimatedValue m_glide;
};

} // namespace tolva
