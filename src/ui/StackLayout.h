#pragma once

#include "ui/View.h"

#include <QLayout>

namespace tolva {

/// Lays views out in a row, in a column or on top of each other.
///
/// A view gets the size it asks for. Room that is left goes to the views that expand, evenly, and then to spacers;
/// room that is missing is taken from the largest views that can shrink. A stack expands when a view in it does.
class StackLayout : public QLayout {
    Q_OBJECT

public:
    enum class Axis { horizontal, vertical, depth };

    StackLayout(Axis axis, QWidget* parent);
    ~StackLayout() override;

    Axis axis() const { return m_axis; }
    /// Where views sit that do not fill the stack. A direction that `alignment` does not mention stays as it was.
    void alignContent(Qt::Alignment alignment);
    /// Unlike `addWidget`, the view counts towards the stack's size at once. An index of -1 appends.
    void insert(int index, QWidget* view);

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override { return totalOf(&QLayoutItem::sizeHint); }
    QSize minimumSize() const override { return totalOf(&QLayoutItem::minimumSize); }
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

signals:
    /// The size that the stack asks for may have changed.
    void invalidated();

private:
    using Items = QList<QLayoutItem*>;

    Items visibleItems() const;
    QSize totalOf(QSize (QLayoutItem::*measure)() const) const;
    int gapsBetween(const Items& items) const;
    QList<int> widthsIn(const Items& items, int width) const;
    QList<int> heightsIn(const Items& items, const QList<int>& widths, int height) const;

    Axis m_axis;
    Qt::Alignment m_alignment;
    Items m_items;
    /// Qt asks several times at each level, which would multiply with the depth of the stacks.
    mutable std::optional<Qt::Orientations> m_expandingDirections;
    /// Asked at every change below, by each layout further out, of all that it holds.
    mutable std::optional<bool> m_hasHeightForWidth;
};

/// Flexible room along the axis of its stack.
class Spacer : public QWidget {
    Q_OBJECT

public:
    Spacer(int length, bool isFlexible) : m_length(length), m_isFlexible(isFlexible) {}

    void follow(StackLayout::Axis axis);

private:
    int m_length;
    bool m_isFlexible;
};

} // namespace tolva
