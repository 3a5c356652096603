#include "platform/WindowInput.h"

#include "platform/x11/Connection.h"

#include <xcb/shape.h>

#include <vector>

namespace tolva::WindowInput {

void setPointerRegion(WId window, const QRegion& region) {
    const auto* connection = x11::Connection::shared();
    if (!connection || !connection->extension(xcb_shape_id))
        return;
    std::vector<xcb_rectangle_t> rectangles;
    for (const QRect& rect : region)
        rectangles.push_back({int16_t(rect.x()), int16_t(rect.y()), uint16_t(rect.width()), uint16_t(rect.height())});
    xcb_shape_rectangles(connection->xcb(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                         xcb_window_t(window), 0, 0, uint32_t(rectangles.size()), rectangles.data());
}

WId keyboardHolder() {
    const auto* connection = x11::Connection::shared();
    const auto focus = connection ? connection->reply(xcb_get_input_focus, xcb_get_input_focus_reply) : nullptr;
    return focus ? focus->focus : XCB_NONE;
}

void giveKeyboardTo(WId window) {
    // Waited for, so that it happens before whatever Qt's own connection does next.
    if (const auto* connection = x11::Connection::shared(); connection && window != XCB_NONE) {
        connection->succeeded(xcb_set_input_focus_checked(connection->xcb(), XCB_INPUT_FOCUS_POINTER_ROOT,
                                                          xcb_window_t(window), XCB_CURRENT_TIME));
    }
}

} // namespace tolva::WindowInput
