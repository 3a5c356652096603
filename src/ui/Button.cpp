#include "ui/Button.h"

#include <QKeyEvent>

namespace tolva {
namespace {

constexpr qreal defaultIconSize = 12;
constexpr int defaultSpacing = 6;

} // namespace

Button::Button(Action action) : m_action(std::move(action)) {
    m_stack = new StackLayout(StackLayout::Axis::horizontal, this);
    m_stack->setSpacing(defaultSpacing);
    m_stack->alignContent(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (const Action action = m_action)
            action();
    });
}

Button* Button::title(const QString& text) {
    if (!m_title)
        m_stack->insert(m_icon ? 1 : 0, label({}, m_titleFont)->passive()->assign(m_title));
    m_title->setText(text);
    deriveAccessibleName();
    return this;
}

Button* Button::textFont(const QFont& font) {
    m_titleFont = font;
    if (m_title)
        m_title->setFont(font);
    return this;
}

Button* Button::symbol(const QString& name) {
    if (!m_icon)
        m_stack->insert(0, tolva::icon(name, defaultIconSize)->passive()->assign(m_icon));
    m_icon->symbol(name);
    return this;
}

Button* Button::symbol(const QString& name, qreal size) {
    symbol(name);
    m_icon->glyphSize(size);
    return this;
}

Button* Button::add(QWidget* view) {
    m_stack->insert(-1, view);
    return this;
}

Button* Button::replaceAdded(QWidget* view) {
    for (int index = m_stack->count() - 1; index >= 0; --index) {
        QWidget* added = m_stack->itemAt(index)->widget();
        if (added == m_icon || added == m_title)
            continue;
        added->hide();
        m_stack->removeWidget(added);
        added->deleteLater();
    }
    return add(view);
}

Button* Button::spacing(int spacing) {
    m_stack->setSpacing(spacing);
    return this;
}

Button* Button::padding(const QMargins& margins) {
    m_stack->setContentsMargins(margins);
    return this;
}

Button* Button::alignment(Qt::Alignment alignment) {
    m_stack->alignContent(alignment);
    return this;
}

Button* Button::fill(const Fill& resting, const Fill& hovered) {
    m_resting.fill = resting;
    m_hovered.fill = hovered;
    return repainted();
}

Button* Button::foreground(Color resting, Color hovered) {
    m_resting.foreground = resting;
    m_hovered.foreground = hovered;
    return repainted();
}

Button* Button::selectedLook(const Fill& fill, std::optional<Color> foreground) {
    m_selected = Look{fill, foreground};
    return repainted();
}

Button* Button::cornerRadius(qreal radius) {
    m_cornerRadius = radius;
    return repainted();
}

Button* Button::border(const Fill& fill, qreal width) {
    m_border = fill;
    m_borderWidth = width;
    return repainted();
}

Button* Button::pressedOpacity(qreal opacity) {
    m_pressedOpacity = opacity;
    return this;
}

Button* Button::disabledOpacity(qreal opacity) {
    m_disabledOpacity = opacity;
    return repainted();
}

Button* Button::animatesHover() {
    m_animatesHover = true;
    return this;
}

Button* Button::selected(bool isSelected) {
    return std::exchange(m_isSelected, isSelected) == isSelected ? this : repainted();
}

Button* Button::onClick(Action action) {
    m_action = std::move(action);
    return this;
}

Button* Button::onHover(std::function<void(bool)> handler) {
    m_onHover = std::move(handler);
    return this;
}

Button* Button::repainted() {
    update();
    return this;
}

qreal Button::stateOpacity() const {
    return !isEnabled() ? m_disabledOpacity : isDown() ? m_pressedOpacity : 1;
}

std::optional<Color> Button::foregroundColor() const {
    if (isSelected() && m_selected && m_selected->foreground)
        return m_selected->foreground->opacity(stateOpacity());
    const Color color = m_resting.foreground ? Color::mix(*m_resting.foreground, *m_hovered.foreground, m_hover.value())
                                             : inheritedForeground(this);
    return color.opacity(stateOpacity());
}

void Button::setHovered(bool isHovered) {
    if (isHovered == this->isHovered())
        return;
    if (m_animatesHover && isVisible())
        m_hover.animateTo(isHovered, DesignTokens::hoverAnimation);
    else
        m_hover.set(isHovered);
    if (m_onHover)
        m_onHover(isHovered);
}

void Button::setKeyboardFocus(bool hasIt) {
    m_hasKeyboardFocus = hasIt;
    if (m_animatesHover && isVisible())
        m_focusRing.animateTo(hasIt, DesignTokens::hoverAnimation);
    else
        m_focusRing.set(hasIt);
}

void Button::deriveAccessibleName() {
    if (accessibleName() != m_derivedName)
        return;
    m_derivedName = m_title && !m_title->text().isEmpty() ? m_title->text() : toolTip();
    setAccessibleName(m_derivedName);
}

bool Button::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter: setHovered(isEnabled()); break;
    case QEvent::Leave: setHovered(false); break;
    case QEvent::Hide:
        m_hover.set(0);
        m_focusRing.set(m_hasKeyboardFocus);
        break;
    case QEvent::EnabledChange: setHovered(isEnabled() && underMouse()); break;
    case QEvent::ToolTipChange: deriveAccessibleName(); break;
    case QEvent::FocusIn: setKeyboardFocus(static_cast<QFocusEvent*>(event)->reason() == Qt::OtherFocusReason); break;
    case QEvent::FocusOut: setKeyboardFocus(false); break;
    case QEvent::KeyRelease:
        // Qt also gives "Tab" as the reason when the focused view is merely hidden, so the key itself is awaited.
        if (const int key = static_cast<QKeyEvent*>(event)->key(); key == Qt::Key_Tab || key == Qt::Key_Backtab)
            setKeyboardFocus(hasFocus());
        break;
    default: break;
    }
    return QAbstractButton::event(event);
}

void Button::keyPressEvent(QKeyEvent* event) {
    const bool activates =
        event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!activates || !m_hasKeyboardFocus)
        event->ignore();
    else if (!event->isAutoRepeat())
        click();
}

void Button::paintEvent(QPaintEvent*) {
    const Fill ground =
        isSelected() && m_selected ? m_selected->fill : Fill::mix(m_resting.fill, m_hovered.fill, m_hover.value());
    Painter painter(this);
    painter.setOpacity(stateOpacity());
    painter.fillRounded(rect(), m_cornerRadius, ground);
    painter.strokeBorder(rect(), m_cornerRadius, m_border, m_borderWidth);
    if (m_focusRing.value() > 0) {
        painter.setOpacity(stateOpacity() * m_focusRing.value());
        painter.drawFocusRing(rect(), m_cornerRadius);
    }
}

Button* button(const QString& title, Action action) {
    return (new Button(std::move(action)))->title(title);
}

Button* button(QWidget* content, Action action) {
    return (new Button(std::move(action)))->add(content);
}

Button* iconButton(const QString& symbol, qreal size, const QString& tooltip, Action action) {
    return (new Button(std::move(action)))->symbol(symbol, size)->help(tooltip);
}

} // namespace tolva
