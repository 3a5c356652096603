#pragma once

// What panels, menus and tooltips share: a rounded window that looks right with and without a compositor.
// Without one, whatever is not opaque shows as black, so the window is painted opaque and cut to its shape.

#include "ui/Color.h"

#include <QPainterPath>
#include <QRegion>

namespace tolva {

/// The whole pixels that `shape` covers.
QRegion regionOf(const QPainterPath& shape);

/// Masks the window when there is no compositor, and lifts the mask when there is one.
void cutWindowToShape(QWidget* window, const QPainterPath& shape);

void paintWindowGround(QPainter& painter, const QWidget* window, const QPainterPath& shape, const Fill& fill);

} // namespace tolva
