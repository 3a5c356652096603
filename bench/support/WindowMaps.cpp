#include "bench/support/WindowMaps.h"

#include "support/Require.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace tolva::bench {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> own(T* reply) {
    return {reply, &std::free};
}

} // namespace

WindowMaps::WindowMaps(const QString& display) : m_connection{xcb_connect(qPrintable(display), nullptr)} {
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        throw test::StepFailed{"Could not connect to the display " + display};
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    constexpr char pidName[] = "_NET_WM_PID";
    const auto atom = own(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, false, sizeof pidName - 1, pidName), nullptr));
    m_pidAtom = atom ? atom->atom : XCB_ATOM_NONE;
    // Once the change is known to have reached the server, no window that it maps after this goes unseen.
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    std::free(xcb_request_check(
        m_connection, xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &events)));
}

WindowMaps::~WindowMaps() {
    xcb_disconnect(m_connection);
}

std::optional<Clock::time_point> WindowMaps::firstMappedBy(qint64 pid) {
    while (const auto event = own(xcb_poll_for_event(m_connection))) {
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
            m_mapped.append({reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->window, Clock::now()});
    }
    // The moment is taken first; which process the window is of is asked after it, and costs nothing measured.
    for (const auto& [window, mappedAt] : std::as_const(m_mapped)) {
        if (belongsTo(window, pid))
            return mappedAt;
    }
    m_mapped.clear();
    return std::nullopt;
}

/// Whether the window, or one that it holds, as a frame holds its window, is of the process.
bool WindowMaps::belongsTo(quint32 window, qint64 pid) const {
    const auto property = own(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, false, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (property && xcb_get_property_value_length(property.get()) == sizeof(uint32_t) &&
        *static_cast<const uint32_t*>(xcb_get_property_value(property.get())) == pid) {
        return true;
    }
    const auto tree = own(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return std::any_of(children, children + xcb_query_tree_children_length(tree.get()),
                       [&](xcb_window_t child) { return belongsTo(child, pid); });
}

} // namespace tolva::bench
