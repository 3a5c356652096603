#include "support/OtherWindow.h"

#include "support/Require.h"

#include <xcb/xcb.h>

namespace tolva::test {

OtherWindow::OtherWindow(const QString& display, QRect geometry, QColor color)
    : m_connection{xcb_connect(qPrintable(display), nullptr)} {
    if (xcb_connection_has_error(m_connection))
        throw StepFailed{"Could not connect to " + display};
    m_id = xcb_generate_id(m_connection);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const std::array<uint32_t, 2> attributes{color.rgb() & RGB_MASK, true};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_id, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, attributes.data());
    setGeometry(geometry);
    xcb_map_window(m_connection, m_id);
    sync();
}

OtherWindow::~OtherWindow() {
    xcb_destroy_window(m_connection, m_id);
    sync();
    xcb_disconnect(m_connection);
}

void OtherWindow::setColor(QColor color) const {
    const uint32_t pixel = color.rgb() & RGB_MASK;
    xcb_change_window_attributes(m_connection, m_id, XCB_CW_BACK_PIXEL, &pixel);
    xcb_clear_area(m_connection, false, m_id, 0, 0, 0, 0);
    sync();
}

void OtherWindow::setGeometry(QRect geometry) const {
    const std::array values{geometry.x(), geometry.y(), geometry.width(), geometry.height()};
    xcb_configure_window(m_connection, m_id,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values.data());
    sync();
}

void OtherWindow::holdKeys(Qt::KeyboardModifiers modifiers) const {
    constexpr std::pair<Qt::KeyboardModifier, uint16_t> masks[] = {
        {Qt::ShiftModifier, XCB_MOD_MASK_SHIFT},
        {Qt::ControlModifier, XCB_MOD_MASK_CONTROL},
        {Qt::AltModifier, XCB_MOD_MASK_1},
        {Qt::MetaModifier, XCB_MOD_MASK_4},
    };
    uint16_t mask = 0;
    for (const auto& [modifier, bits] : masks)
        mask |= modifiers.testFlag(modifier) ? bits : 0;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    xcb_grab_key(m_connection, false, root, mask, XCB_GRAB_ANY, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    sync();
}

void OtherWindow::sync() const {
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

} // namespace tolva::test
