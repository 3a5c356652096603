#pragma once

#include "platform/x11/Connection.h"

namespace tolva::x11 {

/// The windows that the window manager looks after, from back to front.
inline QList<xcb_window_t> managedWindows(Connection& connection) {
    return connection.propertyValues(connection.root(), "_NET_CLIENT_LIST_STACKING");
}

/// Whether the window is part of the desktop's background, like the one that shows its icons.
inline bool isDesktopWindow(Connection& connection, xcb_window_t window) {
    return connection.propertyValues(window, "_NET_WM_WINDOW_TYPE")
        .contains(connection.atom("_NET_WM_WINDOW_TYPE_DESKTOP"));
}

} // namespace tolva::x11
