#include "quickchat/views/MessageActionIconButton.h"

#include "ui/Kit.h"
#include "ui/Shadow.h"

#include <QEvent>

namespace tolva {
namespace {

using namespace DesignTokens;
using namespace std::chrono_literals;

constexpr auto tooltipDelay = 350ms;
constexpr int tooltipRise = 30;

/// Shows its accessible name in a rounded box with a pointer at the bottom.
class TooltipBubble : public QWidget {
public:
    static constexpr int shadowRoom = 8;

    explicit TooltipBubble(QWidget* window) : QWidget(window) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFont(captionFont);
        m_opacity.animateTo(1, fade);
    }

    void fadeAway() {
        m_opacity.animateTo(0, fade, [this] { deleteLater(); });
    }

    QSize sizeHint() const override {
        return fontMetrics().size(0, accessibleName()).grownBy(QMargins{8, 4, 8, 4 + pointerHeight} + shadowRoom);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QRectF body = rect().marginsRemoved(QMargins{0, 0, 0, pointerHeight} + shadowRoom);
        const QPointF base{body.center().x(), body.bottom()};
        QPainterPath pointer;
        pointer.addPolygon(QPolygonF{base - QPointF{pointerWidth / 2.0, 0}, base + QPointF{0, pointerHeight},
                                     base + QPointF{pointerWidth / 2.0, 0}, body.center()});
        const QPainterPath shape = roundedRect(body, radius).united(pointer);

        Painter painter{this};
        painter.setOpacity(m_opacity.value());
        Shadow{0.18, 3, 1.5}.paint(painter, body, radius);
        painter.fillShape(shape, windowBackground);
        painter.strokeShape(shape, rule, 0.5);
        painter.drawLabel(body, accessibleName(), font(), Color::primary);
    }

private:
    static constexpr Curve fade = Curve::easeOut(100ms);
    static constexpr qreal radius = 6;
    static constexpr int pointerWidth = 8;
    static constexpr int pointerHeight = 4;

    AnimatedValue m_opacity{this};
};

} // namespace

MessageActionIconButton::MessageActionIconButton(const QString& symbol, const QString& tooltip, Action action)
    : Button(std::move(action)), m_tooltipDelay(tooltipDelay, [this] { showTooltip(); }) {
    frame(22, 22)->cornerRadius(5)->fill(Color::clear, controlFill);
    setLook(symbol, tooltip, false);
    onHover([this](bool isOver) { isOver ? m_tooltipDelay.trigger() : hideTooltip(); });
}

MessageActionIconButton::~MessageActionIconButton() {
    hideTooltip();
}

void MessageActionIconButton::setLook(const QString& symbol, const QString& tooltip, bool isActive) {
    this->symbol(symbol, 11)->named(tooltip);
    m_isActive = isActive;
    setPresence(m_presence);
    if (m_tooltip)
        showTooltip();
}

void MessageActionIconButton::setPresence(qreal presence) {
    m_presence = presence;
    foreground((m_isActive ? success : secondaryInk).opacity(presence));
}

bool MessageActionIconButton::event(QEvent* event) {
    const bool result = Button::event(event);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        emit focusChanged();
    if (event->type() == QEvent::Hide)
        hideTooltip();
    return result;
}

void MessageActionIconButton::showTooltip() {
    if (!m_tooltip)
        m_tooltip = new TooltipBubble{window()};
    m_tooltip->setAccessibleName(accessibleName());
    const QSize size = m_tooltip->sizeHint();
    const QPoint corner{(width() - size.width()) / 2, -tooltipRise - TooltipBubble::shadowRoom};
    m_tooltip->setGeometry({mapTo(window(), corner), size});
    m_tooltip->show();
    m_tooltip->update();
}

void MessageActionIconButton::hideTooltip() {
    m_tooltipDelay.cancel();
    if (QWidget* tooltip = std::exchange(m_tooltip, nullptr))
        static_cast<TooltipBubble*>(tooltip)->fadeAway();
}

} // namespace tolva
