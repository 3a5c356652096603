#include "support/SelectionRequestor.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace tolva::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto answerTimeout = 3s;

template <typename T>
std::unique_ptr<T, decltype(&std::free)> owned(T* pointer) {
    return {pointer, &std::free};
}

QByteArray valueOf(xcb_get_property_reply_t* reply) {
    return {static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply)};
}

} // namespace

SelectionRequestor::SelectionRequestor() : m_connection(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(m_connection))
        throw std::runtime_error("no X server to ask");
    m_window = xcb_generate_id(m_connection);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
}

SelectionRequestor::~SelectionRequestor() {
    xcb_destroy_window(m_connection, m_window);
    xcb_disconnect(m_connection);
}

quint32 SelectionRequestor::atom(const QByteArray& name) const {
    if (name.isEmpty())
        return XCB_ATOM_NONE;
    const auto reply = owned(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, false, name.size(), name.constData()), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

SelectionRequestor::Answer SelectionRequestor::ask(const QByteArray& selection, const QByteArray& target,
                                                   const QByteArray& property) {
    xcb_convert_selection(m_connection, m_window, atom(selection), atom(target), atom(property), XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    const auto event = waitFor(XCB_SELECTION_NOTIFY, answerTimeout);
    if (!event)
        return {};
    const auto& notify = *reinterpret_cast<const xcb_selection_notify_event_t*>(event->constData());
    if (notify.property == XCB_ATOM_NONE)
        return {};
    const auto reply = owned(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, false, m_window, notify.property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
        nullptr));
    if (!reply)
        return {true};
    const auto nameReply =
        owned(xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, reply->type), nullptr));
    const QByteArray type =
        nameReply ? QByteArray(xcb_get_atom_name_name(nameReply.get()), xcb_get_atom_name_name_length(nameReply.get()))
                  : QByteArray{};
    return {true, type, valueOf(reply.get())};
}

void SelectionRequestor::setAtoms(const QByteArray& property, const QByteArrayList& atoms, const QByteArray& type) {
    QList<uint32_t> values;
    for (const QByteArray& name : atoms)
        values.append(atom(name));
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, atom(property), atom(type), 32,
                        static_cast<uint32_t>(values.size()), values.constData());
    xcb_flush(m_connection);
}

QByteArray SelectionRequestor::take(const QByteArray& property) {
    const auto reply = owned(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, true, m_window, atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
        nullptr));
    xcb_flush(m_connection);
    if (!reply)
        return {};
    return valueOf(reply.get());
}

std::optional<QByteArray> SelectionRequestor::takeChunk(const QByteArray& property) {
    // The announcement, or the chunk before, is deleted to ask for the next one.
    take(property);
    const xcb_atom_t name = atom(property);
    for (const auto deadline = Clock::now() + answerTimeout; Clock::now() < deadline;) {
        const auto event = waitFor(XCB_PROPERTY_NOTIFY,
                                   std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
        if (!event)
            break;
        const auto& notify = *reinterpret_cast<const xcb_property_notify_event_t*>(event->constData());
        if (notify.atom != name || notify.state != XCB_PROPERTY_NEW_VALUE)
            continue;
        const auto reply = owned(xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, false, m_window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
            nullptr));
        if (!reply)
            break;
        return valueOf(reply.get());
    }
    return std::nullopt;
}

void SelectionRequestor::refuse(const QByteArray& selection) {
    m_refused = atom(selection);
    xcb_set_selection_owner(m_connection, m_window, m_refused, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
}

void SelectionRequestor::refuseFor(std::chrono::milliseconds duration) {
    for (const auto deadline = Clock::now() + duration; Clock::now() < deadline;)
        waitFor(0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
}

void SelectionRequestor::refuseRequest(const QByteArray& event) const {
    const auto& request = *reinterpret_cast<const xcb_selection_request_event_t*>(event.constData());
    xcb_selection_notify_event_t notify{
        XCB_SELECTION_NOTIFY, 0, 0, request.time, request.requestor, request.selection, request.target, XCB_ATOM_NONE};
    std::array<char, 32> padded{};
    std::memcpy(padded.data(), &notify, sizeof notify);
    xcb_send_event(m_connection, false, request.requestor, XCB_EVENT_MASK_NO_EVENT, padded.data());
    xcb_flush(m_connection);
}

std::optional<QByteArray> SelectionRequestor::waitFor(quint8 type, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        while (auto* event = xcb_poll_for_event(m_connection)) {
            const QByteArray bytes(reinterpret_cast<const char*>(event), sizeof(xcb_generic_event_t));
            const quint8 eventType = event->response_type & 0x7f;
            std::free(event);
            if (eventType == XCB_SELECTION_REQUEST && m_refused != XCB_ATOM_NONE)
                refuseRequest(bytes);
            else if (type != 0 && eventType == type)
                return bytes;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms)
            return std::nullopt;
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(left.count()));
    }
}

} // namespace tolva::test
