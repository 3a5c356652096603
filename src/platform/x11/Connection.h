#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace tolva::x11 {

struct Free {
    void operator()(void* memory) const { std::free(memory); }
};

/// A reply, event or error that xcb allocated.
template <typename T>
using Reply = std::unique_ptr<T, Free>;

/// The value of a window property.
struct Property {
    xcb_atom_t type = XCB_ATOM_NONE;
    uint8_t format = 0;
    QByteArray data;

    /// The value as windows, atoms or cardinals; empty unless it is made of 32-bit items.
    QList<uint32_t> values() const;
};

/// The kind of an event, whether the server or another client sent it.
inline uint8_t eventType(const xcb_generic_event_t& event) {
    return event.response_type & 0x7f;
}

class Connection;

/// Keeps events of one window coming for as long as it lives.
class EventSelection {
public:
    ~EventSelection();
    Q_DISABLE_COPY_MOVE(EventSelection)

private:
    friend class Connection;
    EventSelection(Connection* connection, xcb_window_t window, uint32_t mask);

    QPointer<Connection> m_connection;
    xcb_window_t m_window;
    uint32_t m_mask;
};

/// The process's own connection to the X server, for the main thread. It is separate from Qt's, so that grabs and event
/// masks never disturb the toolkit. Requests are flushed whenever the event loop is about to sleep.
class Connection : public QObject {
    Q_OBJECT

public:
    /// Connects on first use. Null without an X server.
    static Connection* shared();
    /// One more connection, for the calling thread, which must run an event loop. Null without an X server.
    static std::unique_ptr<Connection> open();
    ~Connection() override;

    xcb_connection_t* xcb() const { return m_xcb; }
    const xcb_screen_t& screen() const { return *m_screen; }
    int screenNumber() const { return m_screenNumber; }
    xcb_window_t root() const { return m_screen->root; }
    void flush() const { xcb_flush(m_xcb); }

    /// Sends a request and returns its reply, or null when the server refuses:
    /// `reply(xcb_get_geometry, xcb_get_geometry_reply, window)`.
    template <typename Request, typename Fetch, typename... Arguments>
    auto reply(Request request, Fetch fetch, Arguments... arguments) const {
        xcb_generic_error_t* error = nullptr;
        auto* answer = fetch(m_xcb, request(m_xcb, arguments...), &error);
        std::free(error);
        return Reply<std::remove_pointer_t<decltype(answer)>>(answer);
    }

    /// Waits for the outcome of a `..._checked` request.
    bool succeeded(xcb_void_cookie_t request) const;

    xcb_atom_t atom(const QByteArray& name);
    QByteArray atomName(xcb_atom_t atom);

    enum class AfterReading { keep, remove };
    /// The whole property; none when it or the window is missing.
    std::optional<Property> property(xcb_window_t window, xcb_atom_t name,
                                     AfterReading after = AfterReading::keep) const;
    /// The items of a 32-bit property; empty when it is missing.
    QList<uint32_t> propertyValues(xcb_window_t window, const QByteArray& name);

    /// Asks the window manager to do something to a window, with one of the `_NET_` messages.
    void sendToWindowManager(xcb_window_t window, const QByteArray& message, const std::array<uint32_t, 5>& data);

    /// The extension's opcode and first event, as in `extension(xcb_xfixes_id)`; null when the server lacks it.
    const xcb_query_extension_reply_t* extension(xcb_extension_t& id) const;

    /// An unmapped window that receives selections and messages. The caller destroys it.
    xcb_window_t createHiddenWindow(uint32_t eventMask = XCB_EVENT_MASK_NO_EVENT) const;

    /// Asks for a window's events. X11 keeps one mask per window and client, so all who ask are merged here.
    [[nodiscard]] std::unique_ptr<EventSelection> selectEvents(xcb_window_t window, uint32_t mask);

    /// Calls `handler` with every event of one type for as long as `context` lives:
    /// `subscribe<xcb_property_notify_event_t>(XCB_PROPERTY_NOTIFY, this, [](const auto& event) {...})`.
    template <typename Event, typename Handler>
    QMetaObject::Connection subscribe(uint8_t type, const QObject* context, Handler handler) {
        return connect(this, &Connection::received, context, [type, handler](const xcb_generic_event_t* event) {
            if (eventType(*event) == type)
                handler(*reinterpret_cast<const Event*>(event));
        });
    }

signals:
    /// The event is valid only during the call.
    void received(const xcb_generic_event_t* event);

private:
    friend class EventSelection;
    Connection(xcb_connection_t* xcb, int screenNumber);

    bool dispatch(xcb_generic_event_t* (*nextEvent)(xcb_connection_t*));
    void applyEventMask(xcb_window_t window);

    xcb_connection_t* m_xcb;
    int m_screenNumber;
    const xcb_screen_t* m_screen;
    QSocketNotifier* m_notifier;
    QHash<QByteArray, xcb_atom_t> m_atoms;
    QMultiHash<xcb_window_t, uint32_t> m_eventMasks;
};

} // namespace tolva::x11
