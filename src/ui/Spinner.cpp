#include "ui/Spinner.h"

#include "ui/Painter.h"

namespace tolva {
namespace {

constexpr Curve turn = Curve::linear(std::chrono::seconds{1});
constexpr qreal lineWidth = 2;
constexpr qreal arcShare = 0.3;

} // namespace

Spinner::Spinner(int diameter, Color color) : m_color(color) {
    frame(diameter, diameter);
}

void Spinner::showEvent(QShowEvent*) {
    m_turn.repeat(turn);
}

void Spinner::hideEvent(QHideEvent*) {
    m_turn.set(0);
}

void Spinner::paintEvent(QPaintEvent*) {
    const QRectF ring = QRectF(rect()).adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
    const qreal start = -360 * m_turn.value();
    QPainterPath arc;
    arc.arcMoveTo(ring, start);
    arc.arcTo(ring, start, -360 * arcShare);

    Painter painter(this);
    painter.strokeBorder(rect(), capsuleRadius, m_color.opacity(0.25), lineWidth);
    painter.strokeShape(arc, m_color, lineWidth);
}

} // namespace tolva
