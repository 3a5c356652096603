#pragma once

#include "platform/x11/Connection.h"

#include <QSet>

namespace tolva::x11 {

/// The keys that are down right now.
inline QSet<xcb_keycode_t> heldKeys(const Connection& connection) {
    QSet<xcb_keycode_t> keys;
    if (const auto bitmap = connection.reply(xcb_query_keymap, xcb_query_keymap_reply)) {
        for (unsigned code = 0; code < sizeof bitmap->keys * 8; ++code) {
            if (bitmap->keys[code / 8] & (1U << (code % 8)))
                keys.insert(static_cast<xcb_keycode_t>(code));
        }
    }
    return keys;
}

} // namespace tolva::x11
