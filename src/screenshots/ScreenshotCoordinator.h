#pragma once

#include <QObject>

namespace tolva {

class GlobalHotkeyManager;
class ScreenshotController;

/// Takes screenshots on their three hotkeys.
class ScreenshotCoordinator : public QObject {
public:
    ScreenshotCoordinator(ScreenshotController& screenshot, GlobalHotkeyManager& hotkey)
        : m_screenshot(screenshot), m_hotkey(hotkey) {}

    void start();

private:
    ScreenshotController& m_screenshot;
    GlobalHotkeyManager& m_hotkey;
};

} // namespace tolva
