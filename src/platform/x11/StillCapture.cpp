#include "platform/StillCapture.h"

#include "platform/x11/ManagedWindows.h"
#include "platform/x11/Pixels.h"

#include <QPainter>
#include <QScopeGuard>
#include <QScreen>

#include <xcb/composite.h>
#include <xcb/randr.h>
#include <xcb/shape.h>

#include <span>

namespace tolva::StillCapture {
namespace {

/// The window manager's frame around `window`, or the window itself.
xcb_window_t topLevelOf(x11::Connection& connection, xcb_window_t window) {
    while (const auto tree = connection.reply(xcb_query_tree, xcb_query_tree_reply, window)) {
        if (tree->parent == tree->root)
            break;
        window = tree->parent;
    }
    return window;
}

/// With its border; empty unless the window is on screen.
QRect shownFrameOf(x11::Connection& connection, xcb_window_t topLevel) {
    const auto attributes = connection.reply(xcb_get_window_attributes, xcb_get_window_attributes_reply, topLevel);
    const auto geometry = connection.reply(xcb_get_geometry, xcb_get_geometry_reply, topLevel);
    if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return {};
    const int borders = 2 * geometry->border_width;
    return {geometry->x, geometry->y, geometry->width + borders, geometry->height + borders};
}

/// A window that draws its own title bar also draws its shadow, in a margin that does not look like part of it.
QMargins ownShadowOf(x11::Connection& connection, xcb_window_t window) {
    const auto extents = connection.propertyValues(window, "_GTK_FRAME_EXTENTS");
    return extents.size() == 4 ? QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]))
                               : QMargins();
}

bool isMinimised(x11::Connection& connection, xcb_window_t window) {
    return connection.propertyValues(window, "_NET_WM_STATE").contains(connection.atom("_NET_WM_STATE_HIDDEN"));
}

/// Clears what a shaped window leaves out, such as the corners of a rounded frame.
void cutToShape(x11::Connection& connection, xcb_window_t topLevel, QImage& image) {
    if (image.isNull() || !connection.extension(xcb_shape_id))
        return;
    const auto geometry = connection.reply(xcb_get_geometry, xcb_get_geometry_reply, topLevel);
    const auto shape =
        connection.reply(xcb_shape_get_rectangles, xcb_shape_get_rectangles_reply, topLevel, XCB_SHAPE_SK_BOUNDING);
    const auto extents = connection.reply(xcb_shape_query_extents, xcb_shape_query_extents_reply, topLevel);
    if (!geometry || !shape || !extents || !extents->bounding_shaped)
        return;
    QRegion outside = image.rect();
    for (const auto& rect : std::span(xcb_shape_get_rectangles_rectangles(shape.get()), shape->rectangles_len))
        outside -= QRect(rect.x + geometry->border_width, rect.y + geometry->border_width, rect.width, rect.height);
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    for (const QRect& rect : outside)
        painter.fillRect(rect, Qt::transparent);
}

} // namespace

QRect pixelFrame(const QScreen& screen) {
    // Qt scales a screen's size but not its origin, and rounds the size: only the server knows it to the pixel.
    const QRect estimate(screen.geometry().topLeft(), screen.size() * screen.devicePixelRatio());
    auto* connection = x11::Connection::shared();
    if (!connection || !connection->extension(xcb_randr_id))
        return estimate;
    const auto monitors =
        connection->reply(xcb_randr_get_monitors, xcb_randr_get_monitors_reply, connection->root(), true);
    if (!monitors)
        return estimate;
    // Qt names a screen after its monitor, but may not yet know, or never learn, that the monitor has moved.
    const xcb_atom_t name = connection->atom(screen.name().toUtf8());
    std::optional<QRect> match;
    for (auto each = xcb_randr_get_monitors_monitors_iterator(monitors.get()); each.rem > 0;
         xcb_randr_monitor_info_next(&each)) {
        const QRect frame(each.data->x, each.data->y, each.data->width, each.data->height);
        if (each.data->name == name)
            return frame;
        if (frame.topLeft() == estimate.topLeft() && frame.size() / screen.devicePixelRatio() == screen.size())
            match = frame;
    }
    return match.value_or(estimate);
}

QImage ofScreen(const QScreen& screen) {
    auto* connection = x11::Connection::shared();
    QImage image = connection ? x11::readPixels(*connection, connection->root(), pixelFrame(screen)) : QImage();
    image.setDevicePixelRatio(screen.devicePixelRatio());
    return image;
}

QList<Window> windows() {
    auto* connection = x11::Connection::shared();
    if (!connection)
        return {};
    QList<Window> found;
    for (const xcb_window_t window : x11::managedWindows(*connection)) {
        if (x11::isDesktopWindow(*connection, window) || isMinimised(*connection, window))
            continue;
        if (const QRect frame = shownFrameOf(*connection, topLevelOf(*connection, window)); !frame.isEmpty())
            found.prepend({window, frame.marginsRemoved(ownShadowOf(*connection, window))});
    }
    return found;
}

Task<QImage> ofWindow(Window window, std::stop_token stop) {
    auto* connection = x11::Connection::shared();
    if (!connection)
        co_return QImage();
    if (!connection->extension(xcb_composite_id)) {
        co_await sleepFor(repaintDelay, stop);
        co_return x11::readPixels(*connection, connection->root(), window.frame);
    }

    // Redirected, a window keeps all its pixels. Its application then has to paint those that were covered.
    xcb_connection_t* xcb = connection->xcb();
    const xcb_window_t topLevel = topLevelOf(*connection, window.id);
    connection->reply(xcb_composite_query_version, xcb_composite_query_version_reply, XCB_COMPOSITE_MAJOR_VERSION,
                      XCB_COMPOSITE_MINOR_VERSION);
    xcb_composite_redirect_window(xcb, topLevel, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    const auto unredirect =
        qScopeGuard([=] { xcb_composite_unredirect_window(xcb, topLevel, XCB_COMPOSITE_REDIRECT_AUTOMATIC); });
    co_await sleepFor(repaintDelay, stop);

    const xcb_pixmap_t pixmap = xcb_generate_id(xcb);
    xcb_composite_name_window_pixmap(xcb, topLevel, pixmap);
    QImage image = x11::readPixels(*connection, pixmap, {{}, shownFrameOf(*connection, topLevel).size()});
    xcb_free_pixmap(xcb, pixmap);
    cutToShape(*connection, topLevel, image);
    const QMargins shadow = ownShadowOf(*connection, window.id);
    co_return shadow.isNull() ? image : image.copy(image.rect().marginsRemoved(shadow) & image.rect());
}

} // namespace tolva::StillCapture
