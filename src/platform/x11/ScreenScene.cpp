#include "platform/x11/ScreenScene.h"

#include <xcb/composite.h>
#include <xcb/shape.h>
extern "C" {
#include <xcb/xcb_renderutil.h>
}

#include <span>

namespace tolva::x11 {
namespace {

constexpr uint8_t depthWithAlpha = 32;
/// Where the program that set the wallpaper says which pixmap it is.
constexpr const char* wallpaperProperty = "_XROOTPMAP_ID";

/// The rectangle, border included, of a geometry reply or a configure event.
QRect frameOf(const auto& geometry) {
    return {geometry.x, geometry.y, geometry.width + 2 * geometry.border_width,
            geometry.height + 2 * geometry.border_width};
}

} // namespace

bool ScreenScene::prepare(Connection& connection) {
    for (auto* extension : {&xcb_composite_id, &xcb_damage_id, &xcb_render_id, &xcb_shape_id, &xcb_xfixes_id})
        if (!connection.extension(*extension))
            return false;
    // These refuse all requests of a client that has not told them its version.
    return connection.reply(xcb_xfixes_query_version, xcb_xfixes_query_version_reply, XCB_XFIXES_MAJOR_VERSION,
                            XCB_XFIXES_MINOR_VERSION) &&
           connection.reply(xcb_damage_query_version, xcb_damage_query_version_reply, XCB_DAMAGE_MAJOR_VERSION,
                            XCB_DAMAGE_MINOR_VERSION) &&
           connection.reply(xcb_composite_query_version, xcb_composite_query_version_reply, XCB_COMPOSITE_MAJOR_VERSION,
                            XCB_COMPOSITE_MINOR_VERSION);
}

ScreenScene::ScreenScene(Connection& connection, const QRect& area, OwnWindows ownWindows)
    : m_connection(connection), m_xcb(connection.xcb()), m_area(area), m_ownWindows(ownWindows),
      m_formats(connection.reply(xcb_render_query_pict_formats, xcb_render_query_pict_formats_reply)),
      m_pixmap(xcb_generate_id(m_xcb)), m_dirty(area) {
    watch();
    xcb_composite_redirect_subwindows(m_xcb, connection.root(), XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    xcb_create_pixmap(m_xcb, depthWithAlpha, m_pixmap, connection.root(), static_cast<uint16_t>(area.width()),
                      static_cast<uint16_t>(area.height()));
    if (const auto* format = xcb_render_util_find_standard_format(m_formats.get(), XCB_PICT_STANDARD_ARGB_32))
        m_target = makePicture(m_pixmap, format->id, false);
}

void ScreenScene::watch() {
    m_rootEvents = m_connection.selectEvents(m_connection.root(),
                                             XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
    const auto forgetWindow = [this](const auto& event) { forget(event.window); };
    m_connection.subscribe<xcb_map_notify_event_t>(XCB_MAP_NOTIFY, this, forgetWindow);
    m_connection.subscribe<xcb_unmap_notify_event_t>(XCB_UNMAP_NOTIFY, this, forgetWindow);
    m_connection.subscribe<xcb_circulate_notify_event_t>(XCB_CIRCULATE_NOTIFY, this, forgetWindow);
    m_connection.subscribe<xcb_configure_notify_event_t>(XCB_CONFIGURE_NOTIFY, this,
                                                         std::bind_front(&ScreenScene::noteMove, this));
    m_connection.subscribe<xcb_damage_notify_event_t>(m_connection.extension(xcb_damage_id)->first_event +
                                                          XCB_DAMAGE_NOTIFY,
                                                      this, std::bind_front(&ScreenScene::noteDamage, this));
    m_connection.subscribe<xcb_shape_notify_event_t>(
        m_connection.extension(xcb_shape_id)->first_event + XCB_SHAPE_NOTIFY, this,
        [this](const auto& event) { forget(event.affected_window); });
    m_connection.subscribe<xcb_property_notify_event_t>(
        XCB_PROPERTY_NOTIFY, this, [this, wallpaper = m_connection.atom(wallpaperProperty)](const auto& event) {
            if (event.atom == wallpaper) {
                m_isStackStale = true;
                m_dirty = m_area;
            }
        });
}

void ScreenScene::setIncludedWindows(const QList<xcb_window_t>& windows) {
    if (std::exchange(m_includedWindows, windows) == windows)
        return;
    m_windows.clear();
    m_isStackStale = true;
    m_dirty = m_area;
}

void ScreenScene::noteMove(const xcb_configure_notify_event_t& event) {
    const auto known = m_windows.find(event.window);
    if (known == m_windows.end())
        return;
    Window& window = known->second;
    const QRect frame = frameOf(event);
    if (frame.size() != window.frame.size()) // The server keeps its contents in a new pixmap now.
        return forget(event.window);
    if (window.layer) {
        m_dirty |= (window.frame & m_area) | (frame & m_area);
        m_isStackStale = true;
    }
    window.frame = frame;
}

void ScreenScene::noteDamage(const xcb_damage_notify_event_t& event) {
    const QRect damage{event.area.x, event.area.y, event.area.width, event.area.height};
    m_dirty |= damage.translated(event.geometry.x, event.geometry.y) & m_area;
}

void ScreenScene::forget(xcb_window_t id) {
    if (const auto window = m_windows.extract(id); window && window.mapped().layer)
        m_dirty |= window.mapped().frame & m_area;
    m_isStackStale = true;
}

bool ScreenScene::update() {
    if (std::exchange(m_isStackStale, false)) {
        readStack();
        readWallpaper();
    }
    if (m_dirty.isEmpty())
        return false;
    for (const xcb_window_t id : m_stack)
        m_windows.at(id).layer->repair();
    paint(std::exchange(m_dirty, {}));
    return true;
}

void ScreenScene::readStack() {
    m_stack.clear();
    const auto tree = m_connection.reply(xcb_query_tree, xcb_query_tree_reply, m_connection.root());
    if (!tree)
        return;
    const std::span children{xcb_query_tree_children(tree.get()), tree->children_len};

    // Most are hidden helpers, and there may be hundreds: all the questions go out before the first answer is read.
    std::vector<xcb_get_window_attributes_cookie_t> questions;
    for (const xcb_window_t id : children)
        questions.push_back(xcb_get_window_attributes(m_xcb, id));
    for (size_t index = 0; index < children.size(); ++index) {
        const xcb_window_t id = children[index];
        const Reply<xcb_get_window_attributes_reply_t> attributes{
            xcb_get_window_attributes_reply(m_xcb, questions[index], nullptr)};
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
            continue;
        if (!m_windows.contains(id))
            add(id, attributes->visual);
        if (const auto window = m_windows.find(id); window != m_windows.end() && window->second.layer)
            m_stack.push_back(id);
    }
}

void ScreenScene::add(xcb_window_t id, xcb_visualid_t visual) {
    const auto geometry = m_connection.reply(xcb_get_geometry, xcb_get_geometry_reply, id);
    const auto* format = formatOf(visual);
    if (!geometry || !format)
        return;
    Window& window = m_windows[id] = {frameOf(*geometry), geometry->border_width};
    if (const auto own = m_ownWindows.find(m_connection, id); own && !m_includedWindows.contains(*own))
        return;
    window.layer = std::make_unique<WindowLayer>(m_connection, id, *format, window.borderWidth);
    m_dirty |= window.frame & m_area;
}

void ScreenScene::readWallpaper() {
    if (m_wallpaper)
        xcb_render_free_picture(m_xcb, std::exchange(m_wallpaper, XCB_NONE));
    const auto* format = formatOf(m_connection.screen().root_visual);
    const xcb_pixmap_t pixmap = m_connection.propertyValues(m_connection.root(), wallpaperProperty).value(0);
    if (format && pixmap)
        m_wallpaper = makePicture(pixmap, format->id, true);
}

void ScreenScene::paint(const QRect& dirty) {
    const QPoint origin = m_area.topLeft();
    const auto hidesAllBelow = [&](xcb_window_t id) {
        const Window& window = m_windows.at(id);
        return window.layer->isSolid() && window.frame.contains(dirty);
    };
    const auto lowest = std::find_if(m_stack.rbegin(), m_stack.rend(), hidesAllBelow);
    if (lowest == m_stack.rend())
        paintBackground(dirty);
    for (const xcb_window_t id :
         std::span{lowest == m_stack.rend() ? m_stack.begin() : lowest.base() - 1, m_stack.end()}) {
        const Window& window = m_windows.at(id);
        if (const QRect visible = window.frame & dirty; !visible.isEmpty())
            window.layer->paint(m_target, window.frame.topLeft() - origin, visible.translated(-origin));
    }
}

void ScreenScene::paintBackground(const QRect& dirty) {
    const QRect area = dirty.translated(-m_area.topLeft());
    const xcb_rectangle_t all{static_cast<int16_t>(area.x()), static_cast<int16_t>(area.y()),
                              static_cast<uint16_t>(area.width()), static_cast<uint16_t>(area.height())};
    xcb_xfixes_set_picture_clip_region(m_xcb, m_target, XCB_NONE, 0, 0);
    // Black first, as the property may name a pixmap that is no more.
    xcb_render_fill_rectangles(m_xcb, XCB_RENDER_PICT_OP_SRC, m_target, {.alpha = 0xffff}, 1, &all);
    if (m_wallpaper)
        composite(m_xcb, XCB_RENDER_PICT_OP_SRC, m_wallpaper, dirty.topLeft(), m_target, area);
}

xcb_render_picture_t ScreenScene::makePicture(xcb_drawable_t drawable, xcb_render_pictformat_t format,
                                              bool repeats) const {
    const xcb_render_picture_t picture = xcb_generate_id(m_xcb);
    const uint32_t repeat = repeats ? XCB_RENDER_REPEAT_NORMAL : XCB_RENDER_REPEAT_NONE;
    xcb_render_create_picture(m_xcb, picture, drawable, format, XCB_RENDER_CP_REPEAT, &repeat);
    return picture;
}

const xcb_render_pictforminfo_t* ScreenScene::formatOf(xcb_visualid_t visual) const {
    const auto* entry = xcb_render_util_find_visual_format(m_formats.get(), visual);
    if (!entry)
        return nullptr;
    const xcb_render_pictforminfo_t wanted{.id = entry->format};
    return xcb_render_util_find_format(m_formats.get(), XCB_PICT_FORMAT_ID, &wanted, 0);
}

} // namespace tolva::x11
