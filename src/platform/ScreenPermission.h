#pragma once

/// Whether the screen can be captured. X11 lets every client do so; a Wayland desktop shows Tolva, which runs through
/// XWayland there, only the windows of other X11 applications.
namespace tolva::ScreenPermission {

bool isWaylandDesktop();
bool isGranted();

/// `isGranted()`, with a log line when it is not: there is nobody to ask.
bool request();

} // namespace tolva::ScreenPermission
