#include "ui/Painter.h"

#include "ui/DesignTokens.h"
#include "ui/Glyph.h"

#include <QWidget>

namespace tolva {

QPainterPath roundedRect(const QRectF& rect, qreal radius) {
    const qreal corner = qMax(0.0, qMin(radius, qMin(rect.width(), rect.height()) / 2));
    QPainterPath path;
    path.addRoundedRect(rect, corner, corner);
    return path;
}

Brushwork::Brushwork(QPainter& painter, const QWidget* widget) : m_painter(painter), m_widget(widget) {
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
}

void Brushwork::fillRounded(const QRectF& rect, qreal radius, const Fill& fill) {
    if (fill != Fill{})
        fillShape(roundedRect(rect, radius), fill);
}

void Brushwork::fillShape(const QPainterPath& shape, const Fill& fill) {
    m_painter.fillPath(shape, fill.brush(m_widget, shape.boundingRect()));
}

void Brushwork::strokeBorder(const QRectF& rect, qreal radius, const Fill& fill, qreal width) {
    if (fill == Fill{})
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
