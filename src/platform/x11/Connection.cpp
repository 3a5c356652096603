#include "platform/x11/Connection.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstring>
#include <limits>

namespace tolva::x11 {
namespace {

constexpr uint32_t wholeProperty = std::numeric_limits<uint32_t>::max() / 4;

const xcb_screen_t* screenAt(xcb_connection_t* xcb, int number) {
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(xcb));
    for (; number > 0; --number)
        xcb_screen_next(&screens);
    return screens.data;
}

} // namespace

QList<uint32_t> Property::values() const {
    if (format != 32 || data.isEmpty())
        return {};
    QList<uint32_t> items(data.size() / qsizetype{sizeof(uint32_t)});
    std::memcpy(items.data(), data.constData(), static_cast<size_t>(items.size()) * sizeof(uint32_t));
    return items;
}

EventSelection::EventSelection(Connection* connection, xcb_window_t window, uint32_t mask)
    : m_connection(connection), m_window(window), m_mask(mask) {
    m_connection->m_eventMasks.insert(m_window, m_mask);
    m_connection->applyEventMask(m_window);
}

EventSelection::~EventSelection() {
    if (!m_connection)
        return;
    auto& masks = m_connection->m_eventMasks;
    masks.erase(masks.constFind(m_window, m_mask));
    m_connection->applyEventMask(m_window);
}

Connection* Connection::shared() {
    static QPointer<Connection> instance;
    if (!instance && QCoreApplication::instance()) {
        instance = open().release();
        if (instance)
            instance->setParent(QCoreApplication::instance());
    }
    return instance;
}

std::unique_ptr<Connection> Connection::open() {
    int screenNumber = 0;
    xcb_connection_t* xcb = xcb_connect(nullptr, &screenNumber);
    if (!xcb_connection_has_error(xcb))
        return std::unique_ptr<Connection>(new Connection(xcb, screenNumber));
    xcb_disconnect(xcb);
    return nullptr;
}

Connection::Connection(xcb_connection_t* xcb, int screenNumber)
    : m_xcb(xcb), m_screenNumber(screenNumber), m_screen(screenAt(xcb, screenNumber)),
      m_notifier(new QSocketNotifier(xcb_get_file_descriptor(xcb), QSocketNotifier::Read, this)) {
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { dispatch(xcb_poll_for_event); });

    // Waiting for a reply also reads the events ahead of it, and the socket never announces those again.
    auto* dispatcher = QAbstractEventDispatcher::instance();
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this, dispatcher] {
        flush();
        if (dispatch(xcb_poll_for_queued_event))
            dispatcher->wakeUp();
    });
}

Connection::~Connection() {
    // They may still send requests as they go.
    while (!children().isEmpty())
        delete children().last();
    xcb_disconnect(m_xcb);
}

bool Connection::dispatch(xcb_generic_event_t* (*nextEvent)(xcb_connection_t*)) {
    bool any = false;
    while (const Reply<xcb_generic_event_t> event{nextEvent(m_xcb)}) {
        any = true;
        // Errors of unchecked requests are routine: other applications' windows vanish at any moment.
        if (event->response_type != 0)
            emit received(event.get());
    }
    flush();
    if (xcb_connection_has_error(m_xcb))
        m_notifier->setEnabled(false);
    return any;
}

bool Connection::succeeded(xcb_void_cookie_t request) const {
    return !Reply<xcb_generic_error_t>(xcb_request_check(m_xcb, request));
}

xcb_atom_t Connection::atom(const QByteArray& name) {
    if (const auto known = m_atoms.constFind(name); known != m_atoms.cend())
        return *known;
    const auto interned =
        reply(xcb_intern_atom, xcb_intern_atom_reply, false, static_cast<uint16_t>(name.size()), name.constData());
    if (!interned)
        return XCB_ATOM_NONE;
    m_atoms.insert(name, interned->atom);
    return interned->atom;
}

QByteArray Connection::atomName(xcb_atom_t atom) {
    if (QByteArray known = m_atoms.key(atom); !known.isEmpty())
        return known;
    const auto named = reply(xcb_get_atom_name, xcb_get_atom_name_reply, atom);
    if (!named)
        return {};
    QByteArray name(xcb_get_atom_name_name(named.get()), xcb_get_atom_name_name_length(named.get()));
    m_atoms.insert(name, atom);
    return name;
}

std::optional<Property> Connection::property(xcb_window_t window, xcb_atom_t name, AfterReading after) const {
    const auto value = reply(xcb_get_property, xcb_get_property_reply, after == AfterReading::remove, window, name,
                             XCB_GET_PROPERTY_TYPE_ANY, 0U, wholeProperty);
    if (!value || value->type == XCB_ATOM_NONE)
        return std::nullopt;
    return Property{value->type, value->format,
                    QByteArray(static_cast<const char*>(xcb_get_property_value(value.get())),
                               xcb_get_property_value_length(value.get()))};
}

QList<uint32_t> Connection::propertyValues(xcb_window_t window, const QByteArray& name) {
    return property(window, atom(name)).value_or(Property{}).values();
}

void Connection::sendToWindowManager(xcb_window_t window, const QByteArray& message,
                                     const std::array<uint32_t, 5>& data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(message);
    std::ranges::copy(data, event.data.data32);
    xcb_send_event(m_xcb, false, root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

const xcb_query_extension_reply_t* Connection::extension(xcb_extension_t& id) const {
    const auto* data = xcb_get_extension_data(m_xcb, &id);
    return data && data->present ? data : nullptr;
}

xcb_window_t Connection::createHiddenWindow(uint32_t eventMask) const {
    const xcb_window_t window = xcb_generate_id(m_xcb);
    const uint32_t values[] = {true, eventMask};
    xcb_create_window(m_xcb, XCB_COPY_FROM_PARENT, window, root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    return window;
}

std::unique_ptr<EventSelection> Connection::selectEvents(xcb_window_t window, uint32_t mask) {
    return std::unique_ptr<EventSelection>(new EventSelection(this, window, mask));
}

void Connection::applyEventMask(xcb_window_t window) {
    uint32_t merged = XCB_EVENT_MASK_NO_EVENT;
    for (const uint32_t mask : m_eventMasks.values(window))
        merged |= mask;
    xcb_change_window_attributes(m_xcb, window, XCB_CW_EVENT_MASK, &merged);
    flush();
}

} // namespace tolva::x11
