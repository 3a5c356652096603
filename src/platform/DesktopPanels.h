#pragma once

#include <QList>
#include <QRect>

#include <functional>

class QObject;

/// The desktop's own panels and docks. Qt leaves them out of a screen's available geometry only while there is one
/// screen, because the window manager publishes a single work area for all of them, and not at all where it publishes
/// none.
namespace tolva::DesktopPanels {

/// The strips along the edges of the desktop that they reserve, in device pixels.
QList<QRect> reservedAreas();

/// Calls `handler` after one came, went or moved, for as long as `context` lives.
void onChange(const QObject* context, std::function<void()> handler);

} // namespace tolva::DesktopPanels
