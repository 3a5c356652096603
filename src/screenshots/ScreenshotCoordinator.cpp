#include "screenshots/ScreenshotCoordinator.h"

#include "platform/GlobalHotkeyManager.h"
#include "screenshots/ScreenshotController.h"

namespace tolva {

void ScreenshotCoordinator::start() {
    using Mode = ScreenshotCapture::Mode;
    const auto bind = [this](const ShortcutName& hotkey, Mode mode) {
        m_hotkey.on(hotkey, this, [this, mode] { m_screenshot.capture(mode, ScreenshotCapture::Start::atOnce); });
    };
    bind(hotkeys::captureScreenshot, Mode::area);
    bind(hotkeys::captureFullscreen, Mode::fullscreen);
    bind(hotkeys::captureWindow, Mode::window);
}

} // namespace tolva
