#pragma once

#include "platform/x11/Connection.h"

#include <QGuiApplication>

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

/// Gives one of this application's windows, before it is shown, these window types, the preferred first. Qt 6.4
/// ignores its own attributes for them. Its connection is used, so that the window exists and the types arrive before
/// the window is mapped.
inline void setOwnWindowTypes(Connection& connection, xcb_window_t window, const QList<QByteArray>& types) {
    const auto* toolkit = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!toolkit)
        return;
    QList<xcb_atom_t> atoms;
    for (const QByteArray& type : types)
        atoms << connection.atom("_NET_WM_WINDOW_TYPE_" + type);
    xcb_change_property(toolkit->connection(), XCB_PROP_MODE_REPLACE, window, connection.atom("_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, uint32_t(atoms.size()), atoms.constData());
}

} // namespace tolva::x11
