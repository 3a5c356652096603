#include "platform/SyntheticKeys.h"

#include "platform/x11/Connection.h"
#include "platform/x11/HeldKeys.h"
#include "platform/x11/Keymap.h"
#include "platform/x11/SyntheticPresses.h"

#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon.h>

namespace tolva {
namespace {

QList<xkb_keysym_t> symbolsOf(QKeyCombination keystroke) {
    QList<xkb_keysym_t> symbols;
    if (keystroke.keyboardModifiers() & Qt::ControlModifier)
        symbols.append(XKB_KEY_Control_L);
    if (keystroke.keyboardModifiers() & Qt::ShiftModifier)
        symbols.append(XKB_KEY_Shift_L);
    const Qt::Key key = keystroke.key();
    symbols.append(static_cast<xkb_keysym_t>(key == Qt::Key_Insert ? XKB_KEY_Insert : XKB_KEY_a + (key - Qt::Key_A)));
    return symbols;
}

} // namespace

bool isAnyKeyHeld() {
    const auto* connection = x11::Connection::shared();
    return connection && !x11::heldKeys(*connection).isEmpty();
}

bool hasLatinLayout() {
    const auto* keymap = x11::Keymap::shared();
    return keymap && keymap->hasSymbol(XKB_KEY_v);
}

bool sendKeystroke(QKeyCombination keystroke) {
    const auto* connection = x11::Connection::shared();
    const auto* keymap = x11::Keymap::shared();
    if (!keymap || !connection->extension(xcb_test_id))
        return false;

    QList<xcb_keycode_t> keys;
    for (const xkb_keysym_t symbol : symbolsOf(keystroke)) {
        const auto candidates = keymap->keycodes(symbol);
        if (candidates.isEmpty())
            return false;
        keys.append(static_cast<xcb_keycode_t>(candidates.first()));
    }

    const auto send = [connection](uint8_t type, xcb_keycode_t key) {
        xcb_test_fake_input(connection->xcb(), type, key, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    };
    // They are not pressed again afterwards: had the user let go in between, they would stay down for good.
    for (const xcb_keycode_t held : x11::heldKeys(*connection))
        send(XCB_KEY_RELEASE, held);
    for (const xcb_keycode_t key : keys) {
        x11::noteSyntheticPress(key);
        send(XCB_KEY_PRESS, key);
    }
    while (!keys.isEmpty())
        send(XCB_KEY_RELEASE, keys.takeLast());
    connection->flush();
    return true;
}

} // namespace tolva
