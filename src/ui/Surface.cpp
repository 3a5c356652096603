#include "ui/Surface.h"

#include <QEvent>

namespace tolva {

Surface::Surface(Axis axis, int spacing, const Views& views) {
    // Not among the initialisers: making it sends an event to this view, whose later members would not exist yet.
    m_stack = new StackLayout(axis, this);
    m_stack->setSpacing(spacing);
    setViews(views);
}

Surface* Surface::padding(const QMargins& margins) {
    m_stack->setContentsMargins(margins);
    return this;
}

Surface* Surface::alignment(Qt::Alignment alignment) {
    m_stack->alignContent(alignment);
    return this;
}

Surface* Surface::fill(const Fill& fill) {
    m_fill = fill;
    return repainted();
}

Surface* Surface::cornerRadius(qreal radius) {
    m_cornerRadius = radius;
    return repainted();
}

Surface* Surface::border(const Fill& fill, qreal width) {
    m_border = fill;
    m_borderWidth = width;
    return repainted();
}

Surface* Surface::foreground(Color color) {
    m_foreground = color;
    return repainted();
}

Surface* Surface::separated(Color color, int inset) {
    m_separator = color;
    m_separatorInset = inset;
    return repainted();
}

Surface* Surface::onHover(std::function<void(bool)> handler) {
    m_onHover = std::move(handler);
    return this;
}

Surface* Surface::insert(int index, QWidget* view) {
    m_stack->insert(index, view);
    return this;
}

void Surface::remove(QWidget* view) {
    view->hide();
    m_stack->removeWidget(view);
    view->deleteLater();
}

Surface* Surface::setViews(const Views& views) {
    for (QWidget* old : this->views()) {
        if (views.contains(old))
            m_stack->removeWidget(old);
        else
            remove(old);
    }
    for (QWidget* view : views)
        add(view);
    return this;
}

Views Surface::views() const {
    Views views;
    for (int i = 0; i < m_stack->count(); ++i)
        views.append(m_stack->itemAt(i)->widget());
    return views;
}

Surface* Surface::repainted() {
    update();
    return this;
}

bool Surface::event(QEvent* event) {
    if (m_onHover && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        m_onHover(event->type() == QEvent::Enter);
    if (m_separator && event->type() == QEvent::LayoutRequest)
        update();
    return QWidget::event(event);
}

void Surface::paintEvent(QPaintEvent*) {
    if (m_fill.isClear() && m_border.isClear() && !m_separator)
        return;
    Painter painter(this);
    painter.fillRounded(rect(), m_cornerRadius, m_fill);
    painter.strokeBorder(rect(), m_cornerRadius, m_border, m_borderWidth);
    if (!m_separator)
        return;

    const QRect content =
        rect().marginsRemoved(m_stack->contentsMargins()).adjusted(m_separatorInset, 0, -m_separatorInset, 0);
    bool isFirst = true;
    for (const QWidget* view : views()) {
        if (!view->isHidden() && !std::exchange(isFirst, false)) {
            const int y = view->y() - (m_stack->spacing() + 1) / 2;
            painter.fillRect(content.left(), y, content.width(), 1, m_separator->resolve(this));
        }
    }
}

} // namespace tolva
