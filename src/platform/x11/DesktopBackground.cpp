#include "platform/DesktopBackground.h"

#include "platform/StillCapture.h"
#include "platform/x11/ManagedWindows.h"
#include "platform/x11/Pixels.h"

#include <QPainter>

namespace tolva {
namespace {

constexpr auto wallpaperProperty = "_XROOTPMAP_ID";

void requestRaise(x11::Connection& connection, xcb_window_t window, xcb_window_t sibling) {
    constexpr uint32_t onBehalfOfTheUser = 2;
    connection.sendToWindowManager(window, "_NET_RESTACK_WINDOW", {onBehalfOfTheUser, sibling, XCB_STACK_MODE_ABOVE});
}

} // namespace

DesktopBackground::DesktopBackground() {
    auto* connection = x11::Connection::shared();
    if (!connection)
        return;
    m_rootEvents = connection->selectEvents(connection->root(), XCB_EVENT_MASK_PROPERTY_CHANGE);
    connection->subscribe<xcb_property_notify_event_t>(
        XCB_PROPERTY_NOTIFY, this, [this, connection](const auto& event) {
            if (event.atom == connection->atom(wallpaperProperty))
                emit wallpaperChanged();
            if (event.atom == connection->atom("_NET_CLIENT_LIST_STACKING"))
                emit stackingChanged();
        });
}

DesktopBackground::~DesktopBackground() = default;

QImage DesktopBackground::wallpaper(const QScreen& screen) {
    auto* connection = x11::Connection::shared();
    if (!connection)
        return {};
    const xcb_pixmap_t pixmap = connection->propertyValues(connection->root(), wallpaperProperty).value(0);
    const auto geometry = connection->reply(xcb_get_geometry, xcb_get_geometry_reply, pixmap);
    if (!geometry)
        return {};
    const QRect frame = StillCapture::pixelFrame(screen);
    const QRect whole(0, 0, geometry->width, geometry->height);
    if (whole.contains(frame))
        return x11::readPixels(*connection, pixmap, frame);

    // The server repeats a smaller picture from the desktop's origin.
    QImage tiled(frame.size(), QImage::Format_RGB32);
    QPainter painter(&tiled);
    painter.translate(-frame.topLeft());
    painter.fillRect(frame, QBrush(x11::readPixels(*connection, pixmap, whole)));
    return tiled;
}

void DesktopBackground::join(quint32 window) {
    if (auto* connection = x11::Connection::shared())
        x11::setOwnWindowTypes(*connection, window, {"DESKTOP"});
}

void DesktopBackground::keepInFront(const QList<quint32>& windows) {
    auto* connection = x11::Connection::shared();
    if (!connection)
        return;
    QList<xcb_window_t> seen;
    for (const xcb_window_t window : x11::managedWindows(*connection)) {
        if (windows.contains(window)) {
            seen.append(window);
        } else if (!seen.isEmpty() && x11::isDesktopWindow(*connection, window)) {
            for (const xcb_window_t passed : seen)
                requestRaise(*connection, passed, window);
        }
    }
}

} // namespace tolva
