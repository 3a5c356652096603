#pragma once

#include "ui/Color.h"
#include "ui/Font.h"

#include <QPainter>
#include <QPainterPath>

namespace tolva {

/// A corner radius that makes any rectangle a capsule, and a square a circle.
inline constexpr qreal capsuleRadius = 1e6;

/// A rounded rectangle with continuous corners, whose radius is limited to half its shorter side.
QPainterPath roundedRect(const QRectF& rect, qreal radius);

/// Draws the kit's shapes, texts and icons with a QPainter, in the appearance of a widget.
class Brushwork {
public:
    Brushwork(QPainter& painter, const QWidget* widget);

    void fillRounded(const QRectF& rect, qreal radius, const Fill& fill);
    void fillShape(const QPainterPath& shape, const Fill& fill);
    /// A line along the inside of the edge, so that it never enlarges the shape.
    void strokeBorder(const QRectF& rect, qreal radius, const Fill& fill, qreal width = 1);
    /// A line centred on `shape`, with round caps and joins.
    void strokeShape(const QPainterPath& shape, const Fill& fill, qreal width = 1);
    /// One line of plain text, cut with an ellipsis where it is too long.
    void drawLabel(const QRectF& rect, const QString& text, const QFont& font, Color color,
                   Qt::Alignment alignment = Qt::AlignCenter);
    void drawIcon(QPointF center, const QString& name, qreal size, const Fill& fill);
    void drawFocusRing(const QRectF& rect, qreal radius);

private:
    QPainter& m_painter;
    const QWidget* m_widget;
};

/// The painter of a `paintEvent`: antialiased, and able to draw with design tokens.
class Painter : public QPainter, public Brushwork {
public:
    explicit Painter(QWidget* widget);
};

} // namespace tolva
