#include "platform/DesktopPanels.h"

#include "platform/x11/Connection.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <map>

namespace tolva {
namespace {

/// Moving to another workspace or starting a panel sends a burst of events: the areas are read once after it.
constexpr std::chrono::milliseconds settlingTime{50};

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

/// A dock's rectangle, stretched to the edge of the desktop that it runs along, as a strut would reserve it.
QRect reachingItsEdge(const QRect& dock, QSize desktop) {
    if (dock.width() >= dock.height()) {
        return dock.top() <= desktop.height() - 1 - dock.bottom()
                   ? QRect{QPoint{dock.left(), 0}, dock.bottomRight()}
                   : QRect{dock.topLeft(), QPoint{dock.right(), desktop.height() - 1}};
    }
    return dock.left() <= desktop.width() - 1 - dock.right()
               ? QRect{QPoint{0, dock.top()}, dock.bottomRight()}
               : QRect{dock.topLeft(), QPoint{desktop.width() - 1, dock.bottom()}};
}

/// A window that may reserve an edge, and the child of the root that holds it, which is itself or its frame.
struct Candidate {
    xcb_window_t window;
    xcb_window_t topLevel;
};

/// The top-level windows and those that their frames hold. A window manager that publishes no work area may also leave
/// its docks out of its list of clients, as i3 does with its bar.
QList<Candidate> topLevelWindows(x11::Connection& x) {
    const auto childrenOf = [&](const x11::Reply<xcb_query_tree_reply_t>& tree) {
        return tree ? QList(xcb_query_tree_children(tree.get()),
                            xcb_query_tree_children(tree.get()) + tree->children_len)
                    : QList<xcb_window_t>{};
    };
    const QList<xcb_window_t> outer = childrenOf(x.reply(xcb_query_tree, xcb_query_tree_reply, x.root()));
    QList<xcb_query_tree_cookie_t> requests;
    for (const xcb_window_t window : outer)
        requests.append(xcb_query_tree(x.xcb(), window));
    QList<Candidate> windows;
    for (qsizetype i = 0; i < outer.size(); ++i) {
        windows.append({outer[i], outer[i]});
        const x11::Reply<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(x.xcb(), requests[i], nullptr)};
        for (const xcb_window_t child : childrenOf(tree))
            windows.append({child, outer[i]});
    }
    return windows;
}

QList<Candidate> candidates(x11::Connection& x, bool hasWorkArea) {
    QList<Candidate> windows = hasWorkArea ? QList<Candidate>{} : topLevelWindows(x);
    QSet<xcb_window_t> seen;
    for (const Candidate& candidate : std::as_const(windows))
        seen.insert(candidate.window);
    for (const xcb_window_t window : x.propertyValues(x.root(), "_NET_CLIENT_LIST")) {
        if (!seen.contains(window))
            windows.append({window, window});
    }
    return windows;
}

/// What reserves the desktop's edges, and the windows to watch for a change of it.
struct Panels {
    QList<QRect> areas;
    /// Every window whose strut or type counts.
    QSet<xcb_window_t> candidates;
    /// Those that reserve something, with the windows that hold them: where they move, the areas may change.
    QSet<xcb_window_t> reserving;
};

/// The requests for all windows go out at once, so that the answers take one round trip, not one for each window.
Panels survey(x11::Connection& x) {
    const auto root = x.reply(xcb_get_geometry, xcb_get_geometry_reply, x.root());
    if (!root)
        return {};
    const QSize desktop{root->width, root->height};
    // A window manager that publishes a work area lays out no docks of its own: their struts say what they cover.
    const bool hasWorkArea = x.property(x.root(), x.atom("_NET_WORKAREA")).has_value();
    const QList<Candidate> windows = candidates(x, hasWorkArea);
    const xcb_atom_t partialStrut = x.atom("_NET_WM_STRUT_PARTIAL"), strut = x.atom("_NET_WM_STRUT");
    const xcb_atom_t type = x.atom("_NET_WM_WINDOW_TYPE"), dock = x.atom("_NET_WM_WINDOW_TYPE_DOCK");

    struct Requests {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t partialStrut, strut, type;
    };
    const auto get = [&](xcb_window_t window, xcb_atom_t name) {
        return xcb_get_property(x.xcb(), false, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 12);
    };
    QList<Requests> requests;
    for (const Candidate& candidate : windows) {
        requests.append({xcb_get_window_attributes(x.xcb(), candidate.window), get(candidate.window, partialStrut),
                         get(candidate.window, strut),
                         xcb_get_property(x.xcb(), false, candidate.window, type, XCB_ATOM_ATOM, 0, 16)});
    }
    const auto values = [&](xcb_get_property_cookie_t request) {
        const x11::Reply<xcb_get_property_reply_t> reply{xcb_get_property_reply(x.xcb(), request, nullptr)};
        if (!reply || reply->format != 32)
            return QList<uint32_t>{};
        const auto* items = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        return QList(items, items + xcb_get_property_value_length(reply.get()) / 4);
    };

    Panels panels;
    QList<Candidate> docks;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const x11::Reply<xcb_get_window_attributes_reply_t> attributes{
            xcb_get_window_attributes_reply(x.xcb(), requests[i].attributes, nullptr)};
        const QList<uint32_t> partial = values(requests[i].partialStrut), whole = values(requests[i].strut);
        const bool isDock = values(requests[i].type).contains(dock);
        panels.candidates.insert(windows[i].window);
        if (!attributes || attributes->map_state == XCB_MAP_STATE_UNMAPPED)
            continue;
        QList<QRect> areas = areasOf(partial.isEmpty() ? whole : partial, desktop);
        areas.removeIf(std::mem_fn(&QRect::isEmpty));
        if (!areas.isEmpty() || isDock)
            panels.reserving << windows[i].window << windows[i].topLevel;
        panels.areas += areas;
        if (isDock && !hasWorkArea)
            docks.append(windows[i]);
    }

    // There the window manager places its docks itself, one beside the other, whatever their struts say.
    QList<std::pair<xcb_get_geometry_cookie_t, xcb_translate_coordinates_cookie_t>> placements;
    for (const Candidate& candidate : std::as_const(docks)) {
        placements.append({xcb_get_geometry(x.xcb(), candidate.window),
                           xcb_translate_coordinates(x.xcb(), candidate.window, x.root(), 0, 0)});
    }
    for (const auto& [size, position] : std::as_const(placements)) {
        const x11::Reply<xcb_get_geometry_reply_t> geometry{xcb_get_geometry_reply(x.xcb(), size, nullptr)};
        const x11::Reply<xcb_translate_coordinates_reply_t> corner{
            xcb_translate_coordinates_reply(x.xcb(), position, nullptr)};
        if (!geometry || !corner)
            continue;
        const QRect placed =
            QRect{corner->dst_x, corner->dst_y, geometry->width, geometry->height} & QRect{{}, desktop};
        if (!placed.isEmpty())
            panels.areas.append(reachingItsEdge(placed, desktop));
    }
    return panels;
}

/// Reads the areas again whenever something may have changed them, and tells those who asked when they did.
class PanelWatch : public QObject {
public:
    explicit PanelWatch(x11::Connection& connection) : QObject(&connection), m_connection(connection) {
        m_rootEvents = connection.selectEvents(connection.root(),
                                               XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
        m_settling.setSingleShot(true);
        m_settling.setInterval(settlingTime);
        connect(&m_settling, &QTimer::timeout, this, &PanelWatch::update);

        const QSet<xcb_atom_t> rootProperties{connection.atom("_NET_WORKAREA"), connection.atom("_NET_CLIENT_LIST")};
        const QSet<xcb_atom_t> windowProperties{connection.atom("_NET_WM_STRUT"),
                                                connection.atom("_NET_WM_STRUT_PARTIAL"),
                                                connection.atom("_NET_WM_WINDOW_TYPE")};
        connection.subscribe<xcb_property_notify_event_t>(XCB_PROPERTY_NOTIFY, this, [=, this](const auto& event) {
            if ((event.window == m_connection.root() ? rootProperties : windowProperties).contains(event.atom))
                m_settling.start();
        });
        // A window that appears or goes may be a dock; one that only moves matters if it reserves something.
        for (const uint8_t type : {XCB_MAP_NOTIFY, XCB_UNMAP_NOTIFY, XCB_DESTROY_NOTIFY}) {
            connection.subscribe<xcb_generic_event_t>(type, this, [this](const auto&) { m_settling.start(); });
        }
        connection.subscribe<xcb_configure_notify_event_t>(XCB_CONFIGURE_NOTIFY, this, [this](const auto& event) {
            if (m_panels.reserving.contains(event.window))
                m_settling.start();
        });
        update();
    }

    void add(const QObject* context, std::function<void()> handler) {
        std::erase_if(m_handlers, [](const auto& entry) { return !entry.first; });
        m_handlers.emplace_back(context, std::move(handler));
    }

private:
    void update() {
        Panels panels = survey(m_connection);
        // Struts change on windows other than the root, which tells only of those that it is asked about.
        std::erase_if(m_windowEvents, [&](const auto& entry) { return !panels.candidates.contains(entry.first); });
        for (const xcb_window_t window : std::as_const(panels.candidates)) {
            if (!m_windowEvents.contains(window))
                m_windowEvents.emplace(window, m_connection.selectEvents(window, XCB_EVENT_MASK_PROPERTY_CHANGE));
        }
        const bool isChanged = panels.areas != m_panels.areas;
        m_panels = std::move(panels);
        if (!isChanged)
            return;
        // A copy, because a handler may ask to be told too.
        const auto handlers = m_handlers;
        for (const auto& [context, handler] : handlers) {
            if (context)
                handler();
        }
    }

    x11::Connection& m_connection;
    std::unique_ptr<x11::EventSelection> m_rootEvents;
    std::map<xcb_window_t, std::unique_ptr<x11::EventSelection>> m_windowEvents;
    QTimer m_settling;
    Panels m_panels;
    std::vector<std::pair<QPointer<const QObject>, std::function<void()>>> m_handlers;
};

} // namespace

QList<QRect> DesktopPanels::reservedAreas() {
    x11::Connection* x = x11::Connection::shared();
    return x ? survey(*x).areas : QList<QRect>{};
}

void DesktopPanels::onChange(const QObject* context, std::function<void()> handler) {
    x11::Connection* x = x11::Connection::shared();
    if (!x)
        return;
    static QPointer<PanelWatch> watch;
    if (!watch)
        watch = new PanelWatch(*x);
    watch->add(context, std::move(handler));
}

} // namespace tolva
