#include "screenshots/desktop/DesktopCoordinator.h"

#include "platform/GlobalHotkeyManager.h"
#include "screenshots/desktop/DesktopIconsHider.h"

namespace tolva {

void DesktopCoordinator::start() {
    m_hotkey.on(hotkeys::toggleDesktopIcons, this, [this] { toggleDesktopIcons(); });
}

void DesktopCoordinator::toggleDesktopIcons() {
    if (m_icons.isHidden())
        m_icons.restore();
    else
        m_icons.hide();
}

} // namespace tolva
