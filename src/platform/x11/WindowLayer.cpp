#include "platform/x11/WindowLayer.h"

#include <xcb/composite.h>
#include <xcb/shape.h>

namespace tolva::x11 {

WindowLayer::WindowLayer(Connection& connection, xcb_window_t window, const xcb_render_pictforminfo_t& format,
                         int borderWidth)
    : m_xcb(connection.xcb()), m_borderWidth(borderWidth), m_isOpaque(format.direct.alpha_mask == 0),
      m_picture(xcb_generate_id(m_xcb)), m_damage(xcb_generate_id(m_xcb)) {
    xcb_damage_create(m_xcb, m_damage, window, XCB_DAMAGE_REPORT_LEVEL_BOUNDING_BOX);

    const xcb_pixmap_t contents = xcb_generate_id(m_xcb);
    xcb_composite_name_window_pixmap(m_xcb, window, contents);
    xcb_render_create_picture(m_xcb, m_picture, contents, format.id, 0, nullptr);
    xcb_free_pixmap(m_xcb, contents); // The picture keeps it.

    xcb_shape_select_input(m_xcb, window, true);
    const auto extents = connection.reply(xcb_shape_query_extents, xcb_shape_query_extents_reply, window);
    if (extents && extents->bounding_shaped) {
        m_shape = xcb_generate_id(m_xcb);
        xcb_xfixes_create_region_from_window(m_xcb, m_shape, window, XCB_SHAPE_SK_BOUNDING);
    }
}

WindowLayer::~WindowLayer() {
    if (m_shape)
        xcb_xfixes_destroy_region(m_xcb, m_shape);
    xcb_render_free_picture(m_xcb, m_picture);
    xcb_damage_destroy(m_xcb, m_damage);
}

void WindowLayer::paint(xcb_render_picture_t target, QPoint corner, const QRect& visible) const {
    // A shape counts from inside the border. Without one, this lifts the clip of the window before.
    xcb_xfixes_set_picture_clip_region(m_xcb, target, m_shape, static_cast<int16_t>(corner.x() + m_borderWidth),
                                       static_cast<int16_t>(corner.y() + m_borderWidth));
    composite(m_xcb, m_isOpaque ? XCB_RENDER_PICT_OP_SRC : XCB_RENDER_PICT_OP_OVER, m_picture,
              visible.topLeft() - corner, target, visible);
}

void WindowLayer::repair() const {
    xcb_damage_subtract(m_xcb, m_damage, XCB_NONE, XCB_NONE);
}

void composite(xcb_connection_t* xcb, xcb_render_pict_op_t operation, xcb_render_picture_t source, QPoint from,
               xcb_render_picture_t target, const QRect& area) {
    xcb_render_composite(xcb, operation, source, XCB_NONE, target, static_cast<int16_t>(from.x()),
                         static_cast<int16_t>(from.y()), 0, 0, static_cast<int16_t>(area.x()),
                         static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
                         static_cast<uint16_t>(area.height()));
}

} // namespace tolva::x11
