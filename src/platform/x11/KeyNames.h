#pragma once

#include <QList>

#include <xkbcommon/xkbcommon.h>

namespace tolva::x11 {

/// The symbols a key goes by in a shortcut, best first: the active layout's, the other layouts', then what an American
/// keyboard has in its place. Latin ones come before all others, and the number row counts as digits even where they
/// need Shift, so that Super+Shift+D and Super+Shift+1 work on Cyrillic and AZERTY keyboards too.
QList<xkb_keysym_t> symbolsOfKey(xkb_keymap* keymap, xkb_layout_index_t activeLayout, xkb_keycode_t key);

/// The keys that go by `symbol` with the best claim to it.
QList<xkb_keycode_t> keysForSymbol(xkb_keymap* keymap, xkb_layout_index_t activeLayout, xkb_keysym_t symbol);

} // namespace tolva::x11
