#include "platform/x11/OwnWindows.h"

#include <QGuiApplication>

#include <span>

namespace tolva::x11 {
namespace {

bool isApplicationWindow(Connection& connection, xcb_window_t window) {
    return !connection.propertyValues(window, "WM_STATE").isEmpty() ||
           connection.propertyValues(window, "_NET_WM_WINDOW_TYPE")
               .contains(connection.atom("_NET_WM_WINDOW_TYPE_DOCK"));
}

} // namespace

OwnWindows::OwnWindows() {
    if (const auto* toolkit = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        const xcb_setup_t* setup = xcb_get_setup(toolkit->connection());
        m_idBase = setup->resource_id_base;
        m_idMask = setup->resource_id_mask;
    }
}

std::optional<xcb_window_t> OwnWindows::find(Connection& connection, xcb_window_t window) const {
    if ((window & ~m_idMask) == m_idBase)
        return window;
    if (isApplicationWindow(connection, window))
        return std::nullopt;
    const auto tree = connection.reply(xcb_query_tree, xcb_query_tree_reply, window);
    if (!tree)
        return std::nullopt;
    for (const xcb_window_t child : std::span{xcb_query_tree_children(tree.get()), tree->children_len})
        if (const auto own = find(connection, child))
            return own;
    return std::nullopt;
}

} // namespace tolva::x11
