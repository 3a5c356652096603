#include "platform/Compositor.h"

#include "core/Logger.h"
#include "platform/x11/Connection.h"

#include <xcb/xfixes.h>

namespace tolva {
namespace {

const Logger logger{"Compositor"};

} // namespace

Compositor& Compositor::shared() {
    static Compositor compositor;
    return compositor;
}

Compositor::Compositor() {
    auto* connection = x11::Connection::shared();
    if (!connection)
        return;

    // A compositor announces itself by owning this selection.
    const xcb_atom_t selection = connection->atom("_NET_WM_CM_S" + QByteArray::number(connection->screenNumber()));
    if (const auto* fixes = connection->extension(xcb_xfixes_id)) {
        connection->reply(xcb_xfixes_query_version, xcb_xfixes_query_version_reply, XCB_XFIXES_MAJOR_VERSION,
                          XCB_XFIXES_MINOR_VERSION);
        xcb_xfixes_select_selection_input(connection->xcb(), connection->root(), selection,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        connection->subscribe<xcb_xfixes_selection_notify_event_t>(
            fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY, this, [this, selection](const auto& event) {
                const bool isActive = event.owner != XCB_NONE;
                if (event.selection == selection && std::exchange(m_isActive, isActive) != isActive)
                    emit changed();
            });
    }

    const auto owner = connection->reply(xcb_get_selection_owner, xcb_get_selection_owner_reply, selection);
    m_isActive = owner && owner->owner != XCB_NONE;
    if (!m_isActive)
        logger.info("No compositor: panels are opaque and have no shadow");
}

} // namespace tolva
