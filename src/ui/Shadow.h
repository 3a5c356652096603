#pragma once

#include <QMargins>
#include <QRectF>

class QPainter;
class QPainterPath;

namespace tolva {

/// A soft black shadow under a rounded rectangle or any other outline. The default one draws nothing.
struct Shadow {
    qreal opacity = 0;
    qreal radius = 0;
    qreal offsetY = 0;

    /// How far the shadow reaches beyond its shape.
    QMargins extent() const;
    /// The blur is computed once for each pair of radii and stretched to `shape`.
    void paint(QPainter& painter, const QRectF& shape, qreal cornerRadius) const;
    /// Under any outline. It is blurred whole, once for each outline.
    void paint(QPainter& painter, const QPainterPath& shape) const;
};

} // namespace tolva
