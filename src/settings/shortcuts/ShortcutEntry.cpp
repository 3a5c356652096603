#include "settings/shortcuts/ShortcutEntry.h"

#include "platform/GlobalHotkeyManager.h"

namespace tolva {

const QList<ShortcutEntry>& ShortcutEntry::all() {
    using enum ShortcutGroup;
    using enum SettingsSection;
    static const QList<ShortcutEntry> entries{
        {hotkeys::toggleQuickChat, "bubble.left.and.text.bubble.right.fill", "Quick Chat",
         "Summon the ask-anything panel from any app.", assistant, quickChat},
        {hotkeys::quickChatWithScreenshot, "camera.on.rectangle.fill", "Quick Chat with Screenshot",
         "Pick a region and open Quick Chat with it already attached.", assistant, quickChat},
        {hotkeys::toggleDictation, "mic.badge.sparkles.fill", "Dictation",
         "Press once to start, again to stop and insert the transcription. Esc cancels.", assistant, dictation},
        {hotkeys::showQuickActions, "wand.and.stars", "Quick Prompt Actions",
         "Show the prompt toolbar for the current selection.", assistant, quickActions},
        {hotkeys::captureScreenshot, "camera.viewfinder", "Screenshot",
         "Pick a region, annotate it, and upload it for sharing.", capture, screenshots},
        {hotkeys::captureFullscreen, "display", "Capture Fullscreen",
         "Grab the whole display the pointer is on, with no region to drag.", capture, screenshots},
        {hotkeys::captureWindow, "macwindow", "Capture Window", "Click a window to capture just that window.", capture,
         screenshots},
        {hotkeys::toggleRecording, "record.circle", "Screen Recording",
         "Press once to start, again to stop — the link is ready when you stop.", capture, recording},
        {hotkeys::toggleDesktopIcons, "eye.slash", "Hide Desktop Icons",
         "Cover the desktop with its own wallpaper so a capture doesn’t show what is lying on it. Press again to bring "
         "the icons back.",
         capture, std::nullopt},
    };
    return entries;
}

} // namespace tolva
