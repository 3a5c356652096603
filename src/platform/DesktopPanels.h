#pragma once

#include <QList>
#include <QRect>

#include <functional>

class QObject;

/// The desktop's own panels and docks. Qt leaves them out of a screen's available geometry only while there is one
/// screen, because the window manager publishes a single work area for all of them, and not at all where it publishes
/// none.
namespace tolva::DesktopPanels {

/// The strips along the edges of the desktop that they reserve, in device pixels: the struts of the windows that are
/// mapped and, where the window manager publishes no work area and so lays out the docks itself, as i3 does, each
/// dock's own rectangle, stretched to its edge.
QList<QRect> reservedAreas();

/// Calls `handler` after one came, went, moved or changed its strut, for as long as `context` lives.
void onChange(const QObject* context, std::function<void()> handler);

} // namespace tolva::DesktopPanels
