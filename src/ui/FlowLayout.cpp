#include "ui/FlowLayout.h"

#include <QWidget>

namespace tolva {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent) {
    setContentsMargins({});
    setSpacing(spacing);
}

FlowLayout::~FlowLayout() {
    qDeleteAll(m_items);
}

void FlowLayout::insertWidget(int index, QWidget* view) {
    addWidget(view);
    m_items.move(m_items.size() - 1, index);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
    QRect all;
    for (const QRect& frame : frames(width))
        all |= frame;
    return all.height();
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QList<QRect> places = frames(rect.width());
    for (qsizetype i = 0; i < places.size(); ++i)
        m_items[i]->setGeometry(places[i].translated(rect.topLeft()));
}

QList<QRect> FlowLayout::frames(int width) const {
    QList<QRect> frames;
    QPoint next;
    int lineHeight = 0;
    for (const QLayoutItem* item : m_items) {
        const QSize size = item->sizeHint().boundedTo({width, QWIDGETSIZE_MAX});
        if (next.x() > 0 && next.x() + size.width() > width)
            next = {0, next.y() + std::exchange(lineHeight, 0) + spacing()};
        frames.append({next, size});
        next.rx() += size.width() + spacing();
        lineHeight = std::max(lineHeight, size.height());
    }
    return frames;
}

} // namespace tolva
