#include "onboarding/demos/DemoScene.h"

#include <QFontMetricsF>

namespace tolva {
namespace {

constexpr std::chrono::milliseconds frameInterval{16};

} // namespace

DemoScene::DemoScene(QPainter& painter, const QWidget* view, DemoMoment moment)
    : Brushwork(painter, view), m_painter(painter), m_moment(std::move(moment)) {
    if (m_moment.isInTransition())
        redrawWithin(frameInterval);
}

void DemoScene::drawLayer(QSizeF size, const DemoPlacement& placement,
                          const std::function<void(const QRectF&)>& paint) {
    if (placement.opacity <= 0)
        return;
    // On whole pixels, so that borders are sharp.
    const qreal density = m_painter.device()->devicePixelRatio();
    const QPointF corner = placement.center - QPointF{size.width(), size.height()} / 2;
    const QPointF anchor{placement.anchor.x() * size.width(), placement.anchor.y() * size.height()};

    m_painter.save();
    m_painter.setOpacity(m_painter.opacity() * placement.opacity);
    m_painter.translate(QPointF{(corner * density).toPoint()} / density + anchor * (1 - placement.scale));
    m_painter.scale(placement.scale, placement.scale);
    paint({{}, size});
    m_painter.restore();
}

void DemoScene::drawSurface(const QRectF& rect, const DemoSurface& surface) {
    surface.shadow.paint(m_painter, rect, surface.cornerRadius);
    fillRounded(rect, surface.cornerRadius, surface.fill);
    strokeBorder(rect, surface.cornerRadius, surface.stroke);
}

void DemoScene::drawTextLines(QPointF topLeft, const QList<qreal>& widths, qreal thickness, qreal pitch, Color color) {
    for (const qreal width : widths) {
        fillRounded({topLeft, QSizeF{width, thickness}}, capsuleRadius, color);
        topLeft.ry() += pitch;
    }
}

void DemoScene::redrawWithin(Curve::Duration delay) {
    m_redrawDelay = std::min(delay, m_redrawDelay.value_or(delay));
}

QSizeF paddedTextSize(const QString& text, const QFont& font, qreal horizontal, qreal vertical) {
    const QFontMetricsF metrics{font};
    return {std::ceil(metrics.horizontalAdvance(text)) + 2 * horizontal, std::round(metrics.height()) + 2 * vertical};
}

} // namespace tolva
