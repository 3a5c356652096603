#include "ui/WindowGround.h"

#include "platform/Compositor.h"
#include "ui/DesignTokens.h"
#include "ui/Painter.h"

#include <QWidget>

namespace tolva {

QRegion regionOf(const QPainterPath& shape) {
    // Flattened at a larger scale, or small curves come out as a few straight lines.
    constexpr qreal fineness = 8;
    const QPolygonF polygon = shape.toFillPolygon(QTransform::fromScale(fineness, fineness));
    const QRegion fine(polygon.toPolygon(), Qt::WindingFill);

    const auto nearest = [](int edge) { return qRound(edge / fineness); };
    QRegion region;
    for (const QRect& band : fine) {
        region += QRect(QPoint(nearest(band.left()), nearest(band.top())),
                        QPoint(nearest(band.right() + 1) - 1, nearest(band.bottom() + 1) - 1));
    }
    return region;
}

void cutWindowToShape(QWidget* window, const QPainterPath& shape) {
    if (Compositor::shared().isActive())
        window->clearMask();
    else
        window->setMask(regionOf(shape));
}

void paintWindowGround(QPainter& painter, const QWidget* window, const QPainterPath& shape, const Fill& fill) {
    if (Compositor::shared().isActive()) {
        Brushwork(painter, window).fillShape(shape, fill);
        return;
    }
    painter.fillRect(window->rect(), DesignTokens::windowBackground.resolve(window));
    painter.fillRect(window->rect(), fill.brush(window, shape.boundingRect()));
}

} // namespace tolva
