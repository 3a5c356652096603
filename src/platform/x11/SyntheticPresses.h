#pragma once

#include <xcb/xcb.h>

namespace tolva::x11 {

/// Tells the watchers of raw key events that this process is about to press `key` through XTEST, so that they can
/// tell the press from the user's: the server reports both alike.
void noteSyntheticPress(xcb_keycode_t key);

} // namespace tolva::x11
