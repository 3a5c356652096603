#include "support/Screen.h"

#include "support/Require.h"

#include <QtEndian>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QDeadlineTimer>

#include <chrono>
#include <cstdlib>
#include <memory>

#include <poll.h>

namespace tolva::test {

namespace {

constexpr quint32 longestProperty = 1 << 20;
constexpr std::chrono::seconds windowManagerPatience{10};

/// The reply to a request; null when it failed, as it does for a window that has just gone.
template <typename Reply, typename Cookie>
auto fetch(xcb_connection_t* connection, Reply* (*function)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
           Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    std::unique_ptr<Reply, decltype(&std::free)> reply{function(connection, cookie, &error), &std::free};
    std::free(error);
    return reply;
}

} // namespace

Screen::Screen(const QString& display) : m_connection{xcb_connect(qPrintable(display), nullptr)} {
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        throw StepFailed{"Could not connect to the display " + display};
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    // The cursor's name is only told to a client that has announced this version.
    fetch(m_connection, xcb_xfixes_query_version_reply, xcb_xfixes_query_version(m_connection, 2, 0));
}

Screen::~Screen() {
    xcb_disconnect(m_connection);
}

QRect Screen::geometry() const {
    return describe(m_root).value_or(WindowInfo{}).geometry;
}

QPoint Screen::pointer() const {
    const auto reply = fetch(m_connection, xcb_query_pointer_reply, xcb_query_pointer(m_connection, m_root));
    return reply ? QPoint{reply->root_x, reply->root_y} : QPoint{};
}

QString Screen::cursorName() const {
    const auto reply = fetch(m_connection, xcb_xfixes_get_cursor_image_and_name_reply,
                             xcb_xfixes_get_cursor_image_and_name(m_connection));
    if (!reply)
        return {};
    return QString::fromLatin1(xcb_xfixes_get_cursor_image_and_name_name(reply.get()),
                               xcb_xfixes_get_cursor_image_and_name_name_length(reply.get()));
}

QList<WindowInfo> Screen::windows() const {
    QList<WindowInfo> found;
    collect(m_root, "WM_CLASS", found);
    found.removeIf(
        [](const WindowInfo& window) { return window.className == "trayer" || window.className == "Xfwm4"; });
    return found;
}

std::optional<WindowInfo> Screen::window(const QString& text) const {
    std::optional<WindowInfo> frontmost;
    for (const WindowInfo& window : windows())
        if (window.title.contains(text))
            frontmost = window;
    return frontmost;
}

std::optional<WindowInfo> Screen::focusedWindow() const {
    const auto focus = fetch(m_connection, xcb_get_input_focus_reply, xcb_get_input_focus(m_connection));
    if (!focus)
        return {};
    // GTK keeps the focus on a child of its window.
    for (const WindowInfo& window : windows())
        if (window.id == focus->focus || children(window.id).contains(focus->focus))
            return window;
    return {};
}

QList<WindowInfo> Screen::trayIcons() const {
    QList<WindowInfo> topLevels;
    collect(m_root, "WM_CLASS", topLevels);
    QList<WindowInfo> icons;
    for (const WindowInfo& window : topLevels)
        if (window.className == "trayer")
            collect(window.id, "_XEMBED_INFO", icons);
    return icons;
}

QImage Screen::screenshot(QRect area) const {
    area = area.isEmpty() ? geometry() : area & geometry();
    const auto reply = fetch(m_connection, xcb_get_image_reply,
                             xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, qint16(area.x()),
                                           qint16(area.y()), quint16(area.width()), quint16(area.height()), ~0U));
    if (!reply)
        throw StepFailed{"Could not take a screenshot"};
    // The fourth byte of a pixel is undefined, and Qt wants it opaque.
    const QImage raw{xcb_get_image_data(reply.get()), area.width(), area.height(), QImage::Format_RGB32};
    return raw.convertToFormat(QImage::Format_RGB888).convertToFormat(QImage::Format_RGB32);
}

QColor Screen::pixel(QPoint position) const {
    return screenshot({position, QSize{1, 1}}).pixelColor(0, 0);
}

// A window manager handles events in the order they come, so its answer to a request sent now proves that it has
// handled everything before it. It answers _NET_REQUEST_FRAME_EXTENTS by setting _NET_FRAME_EXTENTS.
void Screen::waitForWindowManager() const {
    const xcb_window_t window = xcb_generate_id(m_connection);
    const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(m_connection, false, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(m_connection);

    bool answered = false;
    const QDeadlineTimer deadline{windowManagerPatience};
    while (!answered && !deadline.hasExpired()) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{xcb_poll_for_event(m_connection), &std::free};
        if (!event) {
            pollfd readable{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&readable, 1, int(deadline.remainingTime()));
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            answered = change->window == window && change->atom == extents;
        }
    }
    xcb_destroy_window(m_connection, window);
    xcb_flush(m_connection);
    if (!answered)
        throw StepFailed{"The window manager did not answer"};
}

quint32 Screen::atom(const QByteArray& name) const {
    const auto reply = fetch(m_connection, xcb_intern_atom_reply,
                             xcb_intern_atom(m_connection, false, quint16(name.size()), name.constData()));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

QByteArray Screen::property(quint32 window, const QByteArray& name) const {
    const xcb_atom_t named = atom(name);
    if (named == XCB_ATOM_NONE)
        return {};
    const auto reply = fetch(m_connection, xcb_get_property_reply,
                             xcb_get_property(m_connection, false, window, named, XCB_ATOM_ANY, 0, longestProperty));
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get())};
}

QList<quint32> Screen::children(quint32 window) const {
    const auto tree = fetch(m_connection, xcb_query_tree_reply, xcb_query_tree(m_connection, window));
    if (!tree)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return {first, first + xcb_query_tree_children_length(tree.get())};
}

std::optional<WindowInfo> Screen::describe(quint32 window) const {
    const auto size = fetch(m_connection, xcb_get_geometry_reply, xcb_get_geometry(m_connection, window));
    const auto origin = fetch(m_connection, xcb_translate_coordinates_reply,
                              xcb_translate_coordinates(m_connection, window, m_root, 0, 0));
    if (!size || !origin)
        return {};
    const QByteArray title = property(window, "_NET_WM_NAME");
    const QByteArray pid = property(window, "_NET_WM_PID");
    return WindowInfo{
        .id = window,
        .title = QString::fromUtf8(title.isEmpty() ? property(window, "WM_NAME") : title),
        .className = QString::fromUtf8(property(window, "WM_CLASS").split('\0').value(1)),
        .pid = pid.size() == sizeof(quint32) ? qFromUnaligned<quint32>(pid.constData()) : 0,
        .geometry = {origin->dst_x, origin->dst_y, size->width, size->height},
        .managed = !property(window, "WM_STATE").isEmpty(),
    };
}

/// Finds the outermost showing windows below `parent` that have the property `marker`.
void Screen::collect(quint32 parent, const QByteArray& marker, QList<WindowInfo>& found) const {
    for (const quint32 child : children(parent)) {
        const auto attributes =
            fetch(m_connection, xcb_get_window_attributes_reply, xcb_get_window_attributes(m_connection, child));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        // i3 names its frames, so that a frame looks like a window of its own.
        if (const QByteArray mark = property(child, marker); mark.isEmpty() || mark.split('\0').value(1) == "i3-frame")
            collect(child, marker, found);
        else if (const auto window = describe(child))
            found.append(*window);
    }
}

} // namespace tolva::test
