#pragma once

#include <QMargins>
#include <QRectF>

#include <functional>

class QPainter;

namespace tolva {

class Painter;

/// The framed, shadowed look that capture previews and the share-link banner share.
struct CapturePreviewSurface {
    qreal cornerRadius = 12;

    /// The room that its shadows need around it.
    static QMargins shadowExtent();

    /// Draws the shadows and a black backing, then `drawContent` cut to the shape with smooth corners, then the border.
    void paint(Painter& painter, const QRectF& rect, const std::function<void(QPainter&)>& drawContent) const;
};

} // namespace tolva
