#include "ui/Shadow.h"

#include "ui/Blur.h"

#include <QPainter>
#include <QPixmapCache>
#include <QtMath>
#include <qdrawutil.h>

namespace tolva {
namespace {

int boxRadius(qreal shadowRadius) {
    return qCeil(shadowRadius * 2 / 3);
}

QPixmap blurredShape(QSize size, int cornerRadius, int radius) {
    const QString key =
        QString("shadow|%1|%2|%3|%4").arg(size.width()).arg(size.height()).arg(cornerRadius).arg(radius);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    const int reach = radius * blurPasses;
    QImage image(size + QSize(2 * reach, 2 * reach), QImage::Format_Alpha8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRect({reach, reach}, size), cornerRadius, cornerRadius);
    }
    blur(image, radius);
    pixmap = QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

QMargins Shadow::extent() const {
    if (opacity <= 0)
        return {};
    const int reach = boxRadius(radius) * blurPasses;
    const int offset = qRound(offsetY);
    return {reach, qMax(0, reach - offset), reach, qMax(0, reach + offset)};
}

void Shadow::paint(QPainter& painter, const QRectF& shape, qreal cornerRadius) const {
    const QRect bounds = shape.translated(0, offsetY).toRect();
    if (opacity <= 0 || bounds.isEmpty())
        return;
    const int reach = boxRadius(radius) * blurPasses;
    const int corner = int(qMin(cornerRadius, qMin(bounds.width(), bounds.height()) / 2.0));
    // Past this length the middle of an edge no longer changes, so it can be stretched.
    const int longest = 2 * (corner + reach) + 1;
    const QPixmap pixmap = blurredShape(bounds.size().boundedTo({longest, longest}), corner, boxRadius(radius));
    const int sideX = (pixmap.width() - 1) / 2;
    const int sideY = (pixmap.height() - 1) / 2;

    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    qDrawBorderPixmap(&painter, bounds.adjusted(-reach, -reach, reach, reach), {sideX, sideY, sideX, sideY}, pixmap);
    painter.restore();
}

} // namespace tolva
