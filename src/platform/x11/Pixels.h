#pragma once

#include "platform/x11/Connection.h"

#include <QImage>

namespace tolva::x11 {

/// The part of a window or pixmap that lies in `area`. It has an alpha channel only when the drawable has one, and is
/// null when nothing can be read.
QImage readPixels(Connection& connection, xcb_drawable_t drawable, const QRect& area);

} // namespace tolva::x11
