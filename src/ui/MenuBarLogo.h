#pragma once

#include <QIcon>
#include <QPainterPath>

/// Tolva's mark: a hopper, and the drop that comes out of it.
namespace tolva::MenuBarLogo {

/// The mark's outline in a square of `size` at the origin.
QPainterPath path(qreal size);

/// Reads SVG path data of absolute M, L, C and Z commands in a view box of 1000 units, up to the first fault.
QPainterPath parse(QStringView data, qreal size);

/// The mark on its coloured tile: the icon of the application and its windows.
QIcon applicationIcon();

} // namespace tolva::MenuBarLogo
