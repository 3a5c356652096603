#include "recording/Posters.h"

#include "platform/ImageEncoding.h"
#include "ui/Blur.h"

#include <QPainter>

namespace tolva {
namespace {

constexpr double jpegQuality = 0.8;

QRectF squareAround(QPointF centre, qreal side) {
    return {centre - QPointF{side, side} / 2, QSizeF{side, side}};
}

void fillDisc(QPainter& painter, QPointF centre, qreal diameter, const QColor& color) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(squareAround(centre, diameter));
}

/// The kit's shadows are pixmaps, which only the main thread may use.
QImage discShadow(qreal diameter) {
    const int boxRadius = qCeil(0.14 * diameter / 2);
    const int side = qCeil(diameter) + 2 * blurPasses * boxRadius;
    QImage shadow{side, side, QImage::Format_Alpha8};
    shadow.fill(0);
    {
        QPainter painter{&shadow};
        fillDisc(painter, QRectF{shadow.rect()}.center(), diameter, QColor::fromRgbF(0, 0, 0, 0.35F));
    }
    blur(shadow, boxRadius);
    return shadow;
}

QImage playBadgeImage(const QImage& frame) {
    QImage image = frame.copy();
    const qreal diameter = 0.16 * std::min(image.width(), image.height());
    const QPointF centre = QRectF{image.rect()}.center();
    const QImage shadow = discShadow(diameter);
    QPainter painter{&image};
    painter.drawImage(squareAround(centre, shadow.width()), shadow);
    fillDisc(painter, centre, diameter, QColor::fromRgbF(1, 1, 1, 0.95F));

    const qreal height = 0.34 * diameter;
    const qreal width = 0.87 * height;
    const qreal left = 0.02 * diameter - 0.38 * width;
    const QColor ink = QColor::fromRgbF(0.08F, 0.09F, 0.11F);
    painter.setBrush(ink);
    painter.setPen({ink, 0.05 * diameter, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
    painter.drawPolygon(QPolygonF{{{left, -height / 2}, {left, height / 2}, {left + width, 0}}}.translated(centre));
    return image;
}

} // namespace

std::optional<Posters> makePosters(const QImage& frame) {
    const auto poster = ImageEncoding::jpegData(frame, jpegQuality);
    if (!poster)
        return std::nullopt;
    return Posters{*poster, ImageEncoding::jpegData(playBadgeImage(frame), jpegQuality).value_or(*poster)};
}

} // namespace tolva
