#include "platform/GlobalHotkeyManager.h"

#include "core/Logger.h"

namespace tolva {
namespace {

const Logger logger{"GlobalHotkey"};

struct Hotkey {
    const ShortcutName& name;
    const char* logLine;
};

const Hotkey allHotkeys[] = {
    {hotkeys::toggleQuickChat, "Quick Chat shortcut pressed"},
    {hotkeys::quickChatWithScreenshot, "Quick Chat with Screenshot shortcut pressed"},
    {hotkeys::showQuickActions, "Quick Actions shortcut pressed"},
    {hotkeys::toggleDictation, "Dictation shortcut pressed"},
    {hotkeys::captureScreenshot, "Capture Screenshot shortcut pressed"},
    {hotkeys::captureFullscreen, "Capture Fullscreen shortcut pressed"},
    {hotkeys::captureWindow, "Capture Window shortcut pressed"},
    {hotkeys::toggleRecording, "Toggle Recording shortcut pressed"},
    {hotkeys::toggleDesktopIcons, "Toggle Desktop Icons shortcut pressed"},
};

} // namespace

void GlobalHotkeyManager::on(const ShortcutName& hotkey, QObject* context, std::function<void()> action) {
    const auto* found = std::ranges::find_if(allHotkeys, [&](const Hotkey& entry) { return entry.name == hotkey; });
    Q_ASSERT(found != std::end(allHotkeys));
    KeyboardShortcuts::shared().onKeyDown(hotkey, context, [logLine = found->logLine, action = std::move(action)] {
        logger.info(logLine);
        action();
    });
}

void GlobalHotkeyManager::disableAll() {
    for (const Hotkey& hotkey : allHotkeys)
        KeyboardShortcuts::shared().disable(hotkey.name);
}

} // namespace tolva
