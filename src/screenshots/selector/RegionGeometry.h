#pragma once

#include <QList>
#include <QRect>
#include <QString>

namespace tolva {

/// The rectangle between two corners, whichever way the drag went.
QRect rectBetween(QPoint anchor, QPoint current);

/// What a finished drag selects: a click, or a sliver, stands for all of `bounds`.
QRect selectedRect(const QRect& dragged, const QRect& bounds);

/// "1280 × 720", in device pixels.
QString sizeLabelText(QSize size, qreal scale);

/// Above the selection's top left corner, or inside it where there is no room above.
QRect sizeLabelRect(const QRect& selection, QSize labelSize, const QRect& bounds);

/// The bands of `bounds` above, below, left and right of `region`, as far as there are any.
QList<QRect> dimRects(const QRect& region, const QRect& bounds);

} // namespace tolva
