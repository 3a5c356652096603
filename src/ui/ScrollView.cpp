#include "ui/ScrollView.h"

#include "ui/AccessibleScrollArea.h"

#include <QCoreApplication>
#include <QScrollBar>

namespace tolva {

ScrollView::ScrollView(QWidget* content, Qt::Orientation direction)
    : m_holder(new Surface(Surface::Axis::vertical, 0, {content})), m_direction(direction) {
    installAccessibleScrollAreas();
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(m_holder);
    m_holder->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    if (direction == Qt::Vertical) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        follow(m_holder->stack(), &StackLayout::invalidated, this, [this] {
            // The size hint of wrapping content is for some other width, and would leave empty room at the end.
            const bool wraps = m_holder->hasHeightForWidth();
            m_holder->setSizePolicy(QSizePolicy::Ignored, wraps ? QSizePolicy::Preferred : QSizePolicy::Minimum);
        });
    } else {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_holder->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        hugsContent();
    }
    connect(m_holder->stack(), &StackLayout::invalidated, this, [this] {
        if (m_hugsContent)
            updateGeometry();
    });
}

ScrollView* ScrollView::hugsContent() {
    m_hugsContent = true;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return this;
}

ScrollView* ScrollView::withoutIndicators() {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return this;
}

void ScrollView::layOutNow() {
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void ScrollView::reveal(QWidget* view) {
    layOutNow();
    const QRect bounds(view->mapTo(m_holder, QPoint()), view->size());
    ensureVisible(bounds.x() + bounds.width(), bounds.y() + bounds.height(), 0, 0);
    ensureVisible(bounds.x(), bounds.y(), 0, 0);
}

void ScrollView::scrollToEnd() {
    layOutNow();
    QScrollBar* bar = m_direction == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
    bar->setValue(bar->maximum());
}

QSize ScrollView::sizeHint() const {
    return m_hugsContent ? m_holder->sizeHint() : minimumSizeHint();
}

QSize ScrollView::minimumSizeHint() const {
    return {0, 0};
}

bool ScrollView::hasHeightForWidth() const {
    return m_hugsContent && m_direction == Qt::Vertical;
}

int ScrollView::heightForWidth(int width) const {
    return m_holder->stack()->heightForWidth(width);
}

} // namespace tolva
