#include "toolbar/TolvaBarModel.h"

namespace tolva {

TolvaBarStyle::Tooltip TolvaBarModel::tooltip(TolvaBarAction action) const {
    const char* label = infoOf(action).label;
    if (action == TolvaBarAction::recording && isRecording)
        label = "Stop recording";
    if (action == TolvaBarAction::desktopIcons && desktopIconsHidden)
        label = "Show desktop icons";
    const auto shortcut = KeyboardShortcuts::shared().shortcut(infoOf(action).hotkeyName);
    return {label, shortcut ? shortcut->displayText() : QString{}};
}

} // namespace tolva
