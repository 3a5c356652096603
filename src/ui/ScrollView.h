#pragma once

#include "ui/Surface.h"

#include <QScrollArea>

namespace tolva {

/// Scrolls one view under a thin bar that takes no room. It fills what it is offered, unless it `hugsContent`.
class ScrollView : public QScrollArea, public Modifiers<ScrollView> {
    Q_OBJECT

public:
    explicit ScrollView(QWidget* content, Qt::Orientation direction = Qt::Vertical);

    /// Is as high as its content, between `minHeight` and `maxHeight`.
    ScrollView* hugsContent();
    ScrollView* withoutIndicators();

    /// Scrolls as little as shows all of `view`, which lies somewhere inside the content.
    void reveal(QWidget* view);
    void scrollToEnd();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    void layOutNow();

    Surface* m_holder;
    Qt::Orientation m_direction;
    bool m_hugsContent = false;
};

inline ScrollView* scrollView(QWidget* content, Qt::Orientation direction = Qt::Vertical) {
    return new ScrollView(content, direction);
}

} // namespace tolva
