#include "toolbar/TolvaBarAction.h"

#include "platform/GlobalHotkeyManager.h"

namespace tolva {

const TolvaBarActionInfo& infoOf(TolvaBarAction action) {
    static const std::array<TolvaBarActionInfo, rawValues(TolvaBarAction{}).size()> table{{
        {"Quick Chat", "Open the ask-anything panel.", "Quick Chat", "vexel:ai-magic", hotkeys::toggleQuickChat},
        {"Screenshot", "Drag out a region and get a link.", "Take a screenshot", "vexel:crop",
         hotkeys::captureScreenshot},
        {"Screen Recording", "Start a recording, stop it again from the same button.", "Start recording",
         "vexel:video-01", hotkeys::toggleRecording},
        {"Dictation", "Talk instead of typing.", "Start dictation", "vexel:ai-mic", hotkeys::toggleDictation},
        {"Capture Screen", "Capture the whole display the pointer is on.", "Capture screen", "vexel:maximize-screen",
         hotkeys::captureFullscreen},
        {"Capture Window", "Capture a single window by clicking it.", "Capture window", "vexel:browser",
         hotkeys::captureWindow},
        {"Hide Desktop Icons", "Draw the curtain over the desktop, or lift it.", "Hide desktop icons", "vexel:view-off",
         hotkeys::toggleDesktopIcons},
    }};
    return table.at(std::size_t(action));
}

} // namespace tolva
