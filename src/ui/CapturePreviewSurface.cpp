#include "ui/CapturePreviewSurface.h"

#include "ui/Painter.h"
#include "ui/Shadow.h"

namespace tolva {
namespace {

constexpr Shadow wideShadow{.opacity = 0.09, .radius = 6, .offsetY = 2};
constexpr Shadow tightShadow{.opacity = 0.12, .radius = 1.5, .offsetY = 1};
constexpr Fill rim{Color::white.opacity(0.28), Color::white.opacity(0.06)};

} // namespace

QMargins CapturePreviewSurface::shadowExtent() {
    return wideShadow.extent();
}

void CapturePreviewSurface::paint(Painter& painter, const QRectF& rect,
                                  const std::function<void(QPainter&)>& drawContent) const {
    wideShadow.paint(painter, rect, cornerRadius);
    tightShadow.paint(painter, rect, cornerRadius);

    // A clip path is not antialiased, so the content goes through an image that the shape is then filled with.
    const qreal scale = painter.device()->devicePixelRatio();
    QImage content((rect.size() * scale).toSize(), QImage::Format_RGB32);
    if (content.isNull())
        return;
    content.fill(Qt::black);
    {
        QPainter contentPainter(&content);
        contentPainter.setRenderHints(painter.renderHints());
        contentPainter.scale(scale, scale);
        contentPainter.translate(-rect.topLeft());
        drawContent(contentPainter);
    }
    QBrush brush(content);
    brush.setTransform(QTransform::fromTranslate(rect.x(), rect.y()).scale(1 / scale, 1 / scale));
    painter.fillPath(roundedRect(rect, cornerRadius), brush);
    painter.strokeBorder(rect, cornerRadius, rim, 0.5);
}

} // namespace tolva
