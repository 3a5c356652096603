#include "platform/DesktopPanels.h"

#include "platform/x11/Connection.h"

namespace tolva {
namespace {

/// A strut is four widths (left, right, top, bottom), followed in its partial form by where each begins and ends.
QList<QRect> areasOf(const QList<uint32_t>& strut, QSize desktop) {
    const auto width = [&](int edge) { return int(strut.value(edge)); };
    const auto start = [&](int edge) { return int(strut.value(4 + 2 * edge)); };
    const auto length = [&](int edge, int whole) {
        return int(strut.value(5 + 2 * edge, whole - 1)) - start(edge) + 1;
    };
    return {
        {0, start(0), width(0), length(0, desktop.height())},
        {desktop.width() - width(1), start(1), width(1), length(1, desktop.height())},
        {start(2), 0, length(2, desktop.width()), width(2)},
        {start(3), desktop.height() - width(3), length(3, desktop.width()), width(3)},
    };
}

/// The top-level windows and those that their frames hold. A window manager that publishes no work area may also leave
/// its docks out of its list of clients, as i3 does with its bar.
QList<xcb_window_t> topLevelWindows(x11::Connection& x) {
    const auto childrenOf = [&](const x11::Reply<xcb_query_tree_reply_t>& tree) {
        return tree ? QList(xcb_query_tree_children(tree.get()),
                            xcb_query_tree_children(tree.get()) + tree->children_len)
                    : QList<xcb_window_t>{};
    };
    const QList<xcb_window_t> outer = childrenOf(x.reply(xcb_query_tree, xcb_query_tree_reply, x.root()));
    QList<xcb_query_tree_cookie_t> requests;
    for (const xcb_window_t window : outer)
        requests.append(xcb_query_tree(x.xcb(), window));
    QList<xcb_window_t> windows = outer;
    for (const xcb_query_tree_cookie_t request : requests)
        windows += childrenOf(x11::Reply<xcb_query_tree_reply_t>(xcb_query_tree_reply(x.xcb(), request, nullptr)));
    return windows;
}

QList<xcb_window_t> windowsWithStruts(x11::Connection& x) {
    QList<xcb_window_t> windows = x.propertyValues(x.root(), "_NET_CLIENT_LIST");
    if (!x.property(x.root(), x.atom("_NET_WORKAREA")))
        windows += topLevelWindows(x);
    std::ranges::sort(windows);
    windows.erase(std::ranges::unique(windows).begin(), windows.end());
    return windows;
}

} // namespace

QList<QRect> DesktopPanels::reservedAreas() {
    x11::Connection* x = x11::Connection::shared();
    const auto root = x ? x->reply(xcb_get_geometry, xcb_get_geometry_reply, x->root()) : nullptr;
    if (!root)
        return {};
    QList<QRect> areas;
    for (const xcb_window_t window : windowsWithStruts(*x)) {
        const auto partial = x->propertyValues(window, "_NET_WM_STRUT_PARTIAL");
        areas += areasOf(partial.isEmpty() ? x->propertyValues(window, "_NET_WM_STRUT") : partial,
                         {root->width, root->height});
    }
    areas.removeIf(std::mem_fn(&QRect::isEmpty));
    return areas;
}

void DesktopPanels::onChange(const QObject* context, std::function<void()> handler) {
    x11::Connection* x = x11::Connection::shared();
    if (!x)
        return;
    const std::shared_ptr rootEvents = x->selectEvents(x->root(), XCB_EVENT_MASK_PROPERTY_CHANGE);
    const auto known = std::make_shared<QList<QRect>>(reservedAreas());
    x->subscribe<xcb_property_notify_event_t>(
        XCB_PROPERTY_NOTIFY, context, [=, workArea = x->atom("_NET_WORKAREA"), kept = rootEvents](const auto& event) {
            if (event.atom != workArea)
                return;
            if (const QList<QRect> areas = reservedAreas(); std::exchange(*known, areas) != areas)
                handler();
        });
}

} // namespace tolva
