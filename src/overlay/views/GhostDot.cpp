#include "overlay/views/GhostDot.h"

#include "core/PreferencesManager.h"
#include "overlay/views/QuickActionPalette.h"

namespace tolva {
namespace {

using namespace std::chrono_literals;

constexpr int margin = 6;
constexpr int diameter = 24;
constexpr QRectF disc{margin, margin, diameter, diameter};
constexpr qreal glyphSize = 12;
constexpr qreal entranceRise = 4;
constexpr qreal dimmedOpacity = 0.4;

constexpr auto dimDelay = 2s;
constexpr auto openOnHoverDelay = 150ms;
constexpr Curve entranceCurve = Curve::easeOut(150ms);
constexpr Curve dimCurve = Curve::easeOut(180ms);
constexpr Curve brightenCurve = Curve::easeOut(120ms);

} // namespace

GhostDot::GhostDot(const Action& onExpand)
    : Button(onExpand), m_dim(dimDelay, [this] { m_brightness.animateTo(isHovered() ? 1 : dimmedOpacity, dimCurve); }),
      m_openOnHover(openOnHoverDelay, onExpand) {
    frame(diameter + 2 * margin, diameter + 2 * margin)->help("Quick actions");
    onHover([this](bool isHovering) { handleHover(isHovering); });
}

QPainterPath GhostDot::outline() {
    return roundedRect(disc, capsuleRadius);
}

void GhostDot::showEvent(QShowEvent*) {
    m_entrance.animateTo(1, entranceCurve);
    m_dim.trigger();
}

void GhostDot::hideEvent(QHideEvent*) {
    m_dim.cancel();
    m_openOnHover.cancel();
}

void GhostDot::paintEvent(QPaintEvent*) {
    Painter painter{this};
    painter.setOpacity(m_entrance.value() * m_brightness.value());
    painter.translate(0, entranceRise * (1 - m_entrance.value()));
    painter.fillRounded(disc, capsuleRadius, QuickActionPalette::dotFill);
    painter.strokeBorder(disc, capsuleRadius, QuickActionPalette::dotBorder);
    painter.drawIcon(disc.center(), "vexel:ai-magic", glyphSize, QuickActionPalette::dotGlyph);
}

bool GhostDot::hitButton(const QPoint& position) const {
    return outline().contains(position);
}

void GhostDot::handleHover(bool isHovering) {
    m_openOnHover.cancel();
    if (!isHovering)
        return;
    m_brightness.animateTo(1, brightenCurve);
    if (PreferencesManager::quickActionsDotTrigger.get() == QuickActionsDotTrigger::hover)
        m_openOnHover.trigger();
}

} // namespace tolva
