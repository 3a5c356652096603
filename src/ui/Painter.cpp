#include "ui/Painter.h"

#include "ui/DesignTokens.h"
#include "ui/Glyph.h"

#include <QWidget>

#include <cmath>
#include <numbers>

namespace tolva {

namespace {

// How far a corner's curve reaches along its edges beyond its radius.
constexpr qreal cornerSmoothing = 0.6;
constexpr qreal degrees = std::numbers::pi / 180;

/// Where a corner's curve meets a circular arc of its radius in the middle, measured from the corner along the edge
/// that leads in (`along`) and the one that leads out (`across`): a curve that leaves the edge without a kink.
struct SmoothCorner {
    qreal reach, first, second, third, depth, handle;

    SmoothCorner(qreal radius, qreal smoothing) {
        const qreal arc = 90 * (1 - smoothing) * degrees;
        const qreal bend = 45 * smoothing * degrees;
        const qreal tangent = radius * std::tan(bend / 2);
        reach = (1 + smoothing) * radius;
        depth = tangent * std::sin(bend);
        third = tangent * std::cos(bend);
        const qreal straight = reach - std::sqrt(2.0) * radius * std::sin(arc / 2) - third - depth;
        first = straight * 2 / 3;
        second = straight / 3;
        handle = 4.0 / 3 * std::tan(arc / 4) * radius;
    }

    /// From the edge that leads in along `in`, around `corner`, to the edge that leads out along `out`.
    void append(QPainterPath& path, QPointF corner, QPointF in, QPointF out) const {
        const auto at = [&](qreal along, qreal across) { return corner + along * in + across * out; };
        const qreal gathered = first + second;
        const QPointF arcStart = at(-reach + gathered + third, depth);
        const QPointF arcEnd = at(-depth, reach - gathered - third);
        const QPointF startDirection = (third * in + depth * out) / std::hypot(third, depth);
        const QPointF endDirection = (depth * in + third * out) / std::hypot(third, depth);
        path.lineTo(at(-reach, 0));
        path.cubicTo(at(-reach + first, 0), at(-reach + gathered, 0), arcStart);
        path.cubicTo(arcStart + handle * startDirection, arcEnd - handle * endDirection, arcEnd);
        path.cubicTo(at(0, reach - gathered), at(0, reach - first), at(0, reach));
    }
};

} // namespace

// Continuous corners: the curvature grows from the straight edge instead of starting at once, as a circular arc's
// does. Where the rectangle is too short for the whole curve it is smoothed less, and a capsule's ends are circular.
QPainterPath roundedRect(const QRectF& rect, qreal radius) {
    const qreal halfSide = qMin(rect.width(), rect.height()) / 2;
    const qreal corner = qMax(0.0, qMin(radius, halfSide));
    const qreal smoothing = corner > 0 ? qBound(0.0, halfSide / corner - 1, cornerSmoothing) : 0;
    QPainterPath path;
    if (smoothing < 0.01) {
        path.addRoundedRect(rect, corner, corner);
        return path;
    }
    const SmoothCorner curve{corner, smoothing};
    const QPointF right{1, 0}, down{0, 1};
    path.moveTo(rect.topLeft() + curve.reach * right);
    curve.append(path, rect.topRight(), right, down);
    curve.append(path, rect.bottomRight(), down, -right);
    curve.append(path, rect.bottomLeft(), -right, -down);
    curve.append(path, rect.topLeft(), -down, right);
    path.closeSubpath();
    return path;
}

Brushwork::Brushwork(QPainter& painter, const QWidget* widget) : m_painter(painter), m_widget(widget) {
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
}

void Brushwork::fillRounded(const QRectF& rect, qreal radius, const Fill& fill) {
    if (!fill.isClear())
        fillShape(roundedRect(rect, radius), fill);
}

void Brushwork::fillShape(const QPainterPath& shape, const Fill& fill) {
    m_painter.fillPath(shape, fill.brush(m_widget, shape.boundingRect()));
}

void Brushwork::strokeBorder(const QRectF& rect, qreal radius, const Fill& fill, qreal width) {
    if (fill.isClear())
        return;
    QPainterPath ring = roundedRect(rect, radius);
    ring.addPath(roundedRect(rect.adjusted(width, width, -width, -width), radius - width));
    fillShape(ring, fill);
}

void Brushwork::strokeShape(const QPainterPath& shape, const Fill& fill, qreal width) {
    m_painter.strokePath(
        shape, QPen(fill.brush(m_widget, shape.boundingRect()), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void Brushwork::drawLabel(const QRectF& rect, const QString& text, const QFont& font, Color color,
                          Qt::Alignment alignment) {
    m_painter.setFont(font);
    m_painter.setPen(color.resolve(m_widget));
    m_painter.drawText(rect, int(alignment) | Qt::TextSingleLine | Qt::TextDontClip,
                       QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width() + 1));
}

void Brushwork::drawIcon(QPointF center, const QString& name, qreal size, const Fill& fill) {
    if (const auto glyph = Glyph::named(name))
        glyph->paint(m_painter, center, size, fill.brush(m_widget, {0, 0, size, size}));
}

void Brushwork::drawFocusRing(const QRectF& rect, qreal radius) {
    strokeBorder(rect, radius, DesignTokens::accent.opacity(0.85), 2);
}

Painter::Painter(QWidget* widget) : QPainter(widget), Brushwork(*this, widget) {}

} // namespace tolva
