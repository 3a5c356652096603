#pragma once

#include "platform/x11/Connection.h"

#include <QRect>

#include <xcb/damage.h>
#include <xcb/render.h>

namespace tolva::x11 {

/// The contents of one redirected child of the root, covered or not, for as long as it keeps its size and shape.
class WindowLayer {
public:
    /// Asks the server for damage and shape events of the window.
    WindowLayer(Connection& connection, xcb_window_t window, const xcb_render_pictforminfo_t& format, int borderWidth);
    ~WindowLayer();
    Q_DISABLE_COPY_MOVE(WindowLayer)

    /// Draws the part `visible` of the window, whose border begins at `corner`. Both are in the target's coordinates.
    void paint(xcb_render_picture_t target, QPoint corner, const QRect& visible) const;

    /// The server reports damage again from here on.
    void repair() const;

    /// Whether nothing shows through its rectangle.
    bool isSolid() const { return m_isOpaque && !m_shape; }

private:
    xcb_connection_t* m_xcb;
    int m_borderWidth;
    bool m_isOpaque;
    xcb_render_picture_t m_picture;
    xcb_damage_damage_t m_damage;
    xcb_xfixes_region_t m_shape = XCB_NONE;
};

/// Draws `area` of the target from the source, where it lies at `from`.
void composite(xcb_connection_t* xcb, xcb_render_pict_op_t operation, xcb_render_picture_t source, QPoint from,
               xcb_render_picture_t target, const QRect& area);

} // namespace tolva::x11
