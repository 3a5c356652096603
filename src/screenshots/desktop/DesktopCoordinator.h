#pragma once

#include <QObject>

namespace tolva {

class DesktopIconsHider;
class GlobalHotkeyManager;

/// Hides and shows the desktop's icons on their hotkey.
class DesktopCoordinator : public QObject {
public:
    DesktopCoordinator(DesktopIconsHider& icons, GlobalHotkeyManager& hotkey) : m_icons(icons), m_hotkey(hotkey) {}

    void start();
    void toggleDesktopIcons();

private:
    DesktopIconsHider& m_icons;
    GlobalHotkeyManager& m_hotkey;
};

} // namespace tolva
