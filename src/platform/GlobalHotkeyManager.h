#pragma once

#include "platform/KeyboardShortcuts.h"

namespace tolva {

/// The nine application-wide hotkeys.
namespace hotkeys {
inline const ShortcutName toggleQuickChat{"toggleQuickChat", "Super+Shift+D"};
inline const ShortcutName quickChatWithScreenshot{"quickChatWithScreenshot", "Super+Shift+1"};
inline const ShortcutName showQuickActions{"showQuickActions"};
inline const ShortcutName toggleDictation{"toggleDictation", "Ctrl+Alt+Space"};
inline const ShortcutName captureScreenshot{"captureScreenshot", "Super+Shift+2"};
inline const ShortcutName captureFullscreen{"captureFullscreen"};
inline const ShortcutName captureWindow{"captureWindow"};
inline const ShortcutName toggleRecording{"toggleRecording", "Super+Shift+3"};
inline const ShortcutName toggleDesktopIcons{"toggleDesktopIcons"};
} // namespace hotkeys

/// Attaches the features' actions to the application-wide hotkeys and logs each press.
class GlobalHotkeyManager {
public:
    /// Runs `action` on every press of one of `hotkeys`, for as long as `context` lives.
    void on(const ShortcutName& hotkey, QObject* context, std::function<void()> action);

    /// Gives all nine combinations back to the desktop. What the user recorded stays stored.
    void disableAll();
};

} // namespace tolva
