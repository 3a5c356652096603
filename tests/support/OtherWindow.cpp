#include "support/OtherWindow.h"

#include "support/Require.h"

#include <xcb/xcb.h>

namespace tolva::test {

OtherWindow::OtherWindow(const QString& display, QRect geometry, QColor color, Kind kind)
    : m_connection{xcb_connect(qPrintable(display), nullptr)} {
    if (xcb_connection_has_error(m_connection))
        throw StepFailed{"Could not connect to " + display};
    m_id = xcb_generate_id(m_connection);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const std::array<uint32_t, 2> attributes{color.rgb() & RGB_MASK, kind == Kind::plain};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_id, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, attributes.data());
    setGeometry(geometry);
    if (kind == Kind::dock) {
        const xcb_atom_t type = atom("_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_id, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                            1, &type);
    }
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

void OtherWindow::setMapped(bool isMapped) const {
    if (isMapped)
        xcb_map_window(m_connection, m_id);
    else
        xcb_unmap_window(m_connection, m_id);
    sync();
}

void OtherWindow::reserveTop(int height) const {
    const std::array<uint32_t, 12> strut{0, 0, uint32_t(height), 0, 0, 0, 0, 0, 0, uint32_t(geometry().right()), 0, 0};
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_id, atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32,
                        uint32_t(strut.size()), strut.data());
    sync();
}

quint32 OtherWindow::atom(const QByteArray& name) const {
    const auto reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, false, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t value = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return value;
}

QRect OtherWindow::geometry() const {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    auto* size = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_id), nullptr);
    auto* corner = xcb_translate_coordinates_reply(m_connection,
                                                   xcb_translate_coordinates(m_connection, m_id, root, 0, 0), nullptr);
    const QRect found = size && corner ? QRect{corner->dst_x, corner->dst_y, size->width, size->height} : QRect{};
    std::free(size);
    std::free(corner);
    return found;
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
