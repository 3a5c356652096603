#include "onboarding/demos/FeatureExplainer.h"

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr Curve openingSpring = Curve::spring(320ms, 0.9);
constexpr qreal badgeSize = 20;
constexpr qreal hoveredBadgeScale = 1.08;
/// Leaves the badge room to grow.
constexpr int badgeFrame = 22;

} // namespace

FeatureExplainer::FeatureExplainer(std::function<DemoStage*()> demo)
    : m_demo(std::move(demo)), m_header(new Button{[this] { setOpen(!m_isOpen); }}),
      m_title(label({}, settingsBodyFont)), m_chevron(icon("chevron.down", 12)),
      m_body(new Disclosure{openingSpring, Disclosure::Entrance::fromTop}),
      m_hover(0, [this](qreal) { refreshHeader(); }), m_openness(0, [this](qreal) { refreshHeader(); }) {
    Canvas* badge = canvas([this](Painter& painter, const QRectF& bounds) { drawBadge(painter, bounds); });
    m_header->add(badge->frame(badgeFrame, badgeFrame))->add(m_title)->add(spacer())->add(m_chevron);
    m_header->spacing(7)->minHeight(48)->fillWidth()->setCursor(Qt::PointingHandCursor);
    m_header->onHover([this](bool isHovered) { m_hover.animateTo(isHovered, hoverAnimation); });
    setViews({m_header, m_body});
    refreshHeader();
}

void FeatureExplainer::setOpen(bool isOpen) {
    m_isOpen = isOpen;
    m_openness.animateTo(isOpen, openingSpring);
    m_body->setView(isOpen ? m_demo()->padding({0, 0, 0, 12}) : nullptr);
    refreshHeader();
}

void FeatureExplainer::refreshHeader() {
    const qreal emphasis = std::clamp(std::max(m_hover.value(), m_openness.value()), 0.0, 1.0);
    m_title->setText(m_isOpen ? "Watching how it works" : "See how it works");
    m_chevron->color(Color::mix(textTertiary, textSecondary, m_hover.value()))->rotation(180 * m_openness.value());
    m_header->foreground(Color::mix(textSecondary, textPrimary, emphasis))
        ->named(m_isOpen ? "Hide the walkthrough" : "Show how this feature works");
}

void FeatureExplainer::drawBadge(Painter& painter, const QRectF& bounds) const {
    const qreal scale = std::lerp(1, hoveredBadgeScale, m_hover.value());
    painter.translate(bounds.center());
    painter.scale(scale, scale);

    const QRectF disc{-badgeSize / 2, -badgeSize / 2, badgeSize, badgeSize};
    painter.fillRounded(disc, capsuleRadius, Color::mix(hoverFill, selectionFill, m_hover.value()));
    painter.strokeBorder(disc, capsuleRadius, DesignTokens::border);
    painter.drawIcon({m_isOpen ? 0 : 0.5, 0}, m_isOpen ? "pause.fill" : "play.fill", 9, inheritedForeground(m_title));
}

} // namespace tolva
