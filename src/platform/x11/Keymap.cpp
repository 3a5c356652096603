#include "platform/x11/Keymap.h"

#include "platform/x11/Connection.h"
#include "platform/x11/KeyNames.h"

#include <xkbcommon/xkbcommon-x11.h>

// The header has a field named like the C++ keyword.
#pragma GCC diagnostic push
#ifdef __clang__
#pragma GCC diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#pragma GCC diagnostic pop

namespace tolva::x11 {
namespace {

void selectLayoutEvents(xcb_connection_t* xcb) {
    constexpr uint16_t events =
        XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    constexpr uint16_t mapParts = XCB_XKB_MAP_PART_KEY_SYMS;
    // Only the layout: the rest of the state changes with every press of Shift.
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.affectState = details.stateDetails = XCB_XKB_STATE_PART_GROUP_STATE;
    xcb_xkb_select_events_aux(xcb, XCB_XKB_ID_USE_CORE_KBD, events, 0, 0, mapParts, mapParts, &details);
}

/// Without this the server reports a release before each repeat of a held key.
void reportOnlyRealReleases(Connection& connection) {
    constexpr uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    connection.reply(xcb_xkb_per_client_flags, xcb_xkb_per_client_flags_reply, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0U,
                     0U, 0U);
}

} // namespace

Keymap* Keymap::shared() {
    static QPointer<Keymap> instance;
    auto* connection = Connection::shared();
    uint8_t eventType = 0;
    if (!instance && connection &&
        xkb_x11_setup_xkb_extension(connection->xcb(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &eventType, nullptr))
        instance = new Keymap(*connection, eventType);
    return instance;
}

Keymap::Keymap(Connection& connection, uint8_t eventType) : QObject(&connection), m_connection(connection) {
    selectLayoutEvents(connection.xcb());
    reportOnlyRealReleases(connection);
    reload();
    // All XKB events share one type and begin alike.
    connection.subscribe<xcb_xkb_state_notify_event_t>(eventType, this, [this](const auto& event) {
        if (event.xkbType == XCB_XKB_STATE_NOTIFY)
            m_activeLayout = event.group;
        else
            reload();
        emit changed();
    });
}

void Keymap::reload() {
    const std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
        xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES), xkb_context_unref);
    auto* xcb = m_connection.xcb();
    if (auto* keymap = xkb_x11_keymap_new_from_device(context.get(), xcb, xkb_x11_get_core_keyboard_device_id(xcb),
                                                      XKB_KEYMAP_COMPILE_NO_FLAGS))
        m_keymap.reset(keymap, xkb_keymap_unref);
    if (const auto state = m_connection.reply(xcb_xkb_get_state, xcb_xkb_get_state_reply, XCB_XKB_ID_USE_CORE_KBD))
        m_activeLayout = state->group;
}

uint32_t Keymap::symbol(uint32_t keycode) const {
    return m_keymap ? symbolsOfKey(m_keymap.get(), m_activeLayout, keycode).value(0) : 0;
}

QList<uint32_t> Keymap::keycodes(uint32_t symbol) const {
    return m_keymap ? keysForSymbol(m_keymap.get(), m_activeLayout, symbol) : QList<uint32_t>();
}

bool Keymap::hasSymbol(uint32_t symbol) const {
    for (const uint32_t key : keycodes(symbol)) {
        for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts(m_keymap.get()); ++layout) {
            const xkb_keysym_t* symbols = nullptr;
            if (xkb_keymap_key_get_syms_by_level(m_keymap.get(), key, layout, 0, &symbols) > 0 && *symbols == symbol)
                return true;
        }
    }
    return false;
}

} // namespace tolva::x11
