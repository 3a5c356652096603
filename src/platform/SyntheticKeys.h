#pragma once

#include <QKeyCombination>

namespace tolva {

/// Whether the user holds any key down. While a hotkey is held, synthetic keys go astray.
bool isAnyKeyHeld();

/// Whether any of the keyboard's layouts is a Latin one. Without one, GTK knows no shortcut with a letter.
bool hasLatinLayout();

/// Types a letter or Insert with Ctrl and Shift as given, whatever the keyboard layout, into the window that has the
/// keyboard. Keys that are still held are released first. False when the desktop does not allow it.
bool sendKeystroke(QKeyCombination keystroke);

} // namespace tolva
