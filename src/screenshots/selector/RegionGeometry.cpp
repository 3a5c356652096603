#include "screenshots/selector/RegionGeometry.h"

namespace tolva {
namespace {

constexpr int smallestSide = 12;
constexpr int labelGap = 8;

} // namespace

QRect rectBetween(QPoint anchor, QPoint current) {
    return QRectF(anchor, current).normalized().toRect();
}

QRect selectedRect(const QRect& dragged, const QRect& bounds) {
    return dragged.width() < smallestSide || dragged.height() < smallestSide ? bounds : dragged;
}

QString sizeLabelText(QSize size, qreal scale) {
    return QString("%1 × %2").arg(int(size.width() * scale)).arg(int(size.height() * scale));
}

QRect sizeLabelRect(const QRect& selection, QSize labelSize, const QRect& bounds) {
    const int above = selection.top() - labelGap - labelSize.height();
    const int lowest = bounds.top() + bounds.height() - labelGap - labelSize.height();
    return {QPoint(selection.left(), above >= bounds.top() ? above : qMin(selection.top() + labelGap, lowest)),
            labelSize};
}

QList<QRect> dimRects(const QRect& region, const QRect& bounds) {
    const QRect hole = region & bounds;
    if (hole.isEmpty())
        return {bounds};
    QList<QRect> bands{
        {bounds.topLeft(), QPoint(bounds.right(), hole.top() - 1)},
        {QPoint(bounds.left(), hole.bottom() + 1), bounds.bottomRight()},
        {QPoint(bounds.left(), hole.top()), QPoint(hole.left() - 1, hole.bottom())},
        {QPoint(hole.right() + 1, hole.top()), QPoint(bounds.right(), hole.bottom())},
    };
    bands.removeIf([](const QRect& band) { return band.isEmpty(); });
    return bands;
}

} // namespace tolva
