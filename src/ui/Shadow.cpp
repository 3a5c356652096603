#include "ui/Shadow.h"

#include "ui/Blur.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QtMath>

#include <functional>

namespace tolva {
namespace {

int boxRadius(qreal shadowRadius) {
    return qCeil(shadowRadius * 2 / 3);
}

/// The shape that `draw` paints in black at `offset`, blurred by `radius`, and kept under `key`.
QPixmap blurred(const QString& key, QSize size, int radius, const std::function<void(QPainter&, QPoint offset)>& draw) {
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
        draw(painter, {reach, reach});
    }
    blur(image, radius);
    pixmap = QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap blurredShape(QSize size, int cornerRadius, int radius) {
    const QString key =
        QString("shadow|%1|%2|%3|%4").arg(size.width()).arg(size.height()).arg(cornerRadius).arg(radius);
    return blurred(key, size, radius, [&](QPainter& painter, QPoint offset) {
        painter.drawRoundedRect(QRect(offset, size), cornerRadius, cornerRadius);
    });
}

QPixmap blurredPath(const QPainterPath& shape, QSize size, int radius) {
    QString key = QString("shadow|path|%1").arg(radius);
    for (int i = 0; i < shape.elementCount(); ++i)
        key += QString("|%1,%2").arg(shape.elementAt(i).x).arg(shape.elementAt(i).y);
    return blurred(key, size, radius,
                   [&](QPainter& painter, QPoint offset) { painter.drawPath(shape.translated(offset)); });
}

/// Keeps the corners of `pixmap` as they are and stretches its middle row and column. The pieces meet on whole device
/// pixels, or they would leave seams wherever the painter is scaled by a fraction.
void drawStretched(QPainter& painter, const QRectF& target, const QPixmap& pixmap) {
    const QPointF side((pixmap.width() - 1) / 2, (pixmap.height() - 1) / 2);
    const auto cutsOf = [side](const QRectF& rect) {
        return std::array{rect.topLeft(), rect.topLeft() + side, rect.bottomRight() - side, rect.bottomRight()};
    };
    const auto from = cutsOf(pixmap.rect());
    auto to = cutsOf(target);
    const QTransform toDevice = painter.deviceTransform();
    for (QPointF& cut : to)
        cut = toDevice.inverted().map(QPointF{toDevice.map(cut).toPoint()});

    const auto piece = [](const auto& cuts, int column, int row) {
        return QRectF{QPointF{cuts[column].x(), cuts[row].y()}, QPointF{cuts[column + 1].x(), cuts[row + 1].y()}};
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            painter.drawPixmap(piece(to, column, row), pixmap, piece(from, column, row));
    }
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

    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, false);
    drawStretched(painter, bounds.adjusted(-reach, -reach, reach, reach), pixmap);
    painter.restore();
}

void Shadow::paint(QPainter& painter, const QPainterPath& shape) const {
    const QRect bounds = shape.boundingRect().toAlignedRect();
    if (opacity <= 0 || bounds.isEmpty())
        return;
    const int reach = boxRadius(radius) * blurPasses;
    const QPixmap pixmap = blurredPath(shape.translated(-bounds.topLeft()), bounds.size(), boxRadius(radius));

    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(bounds.topLeft() + QPoint(-reach, qRound(offsetY) - reach), pixmap);
    painter.restore();
}

} // namespace tolva
