#pragma once

#include "platform/KeyboardShortcuts.h"

#include <array>

namespace tolva {

/// What the bar can do with one click, in its default order.
enum class TolvaBarAction {
    quickChat,
    screenshot,
    recording,
    dictation,
    fullscreenCapture,
    windowCapture,
    desktopIcons
};
constexpr auto rawValues(TolvaBarAction) {
    return std::array{"quickChat",         "screenshot",    "recording",   "dictation",
                      "fullscreenCapture", "windowCapture", "desktopIcons"};
}

/// How an action is shown.
struct TolvaBarActionInfo {
    /// In the settings.
    const char* title;
    const char* description;
    /// On the bar: its accessible name, and its tooltip unless its state has another.
    const char* label;
    const char* glyph;
    const ShortcutName& hotkeyName;
};

const TolvaBarActionInfo& infoOf(TolvaBarAction action);

} // namespace tolva
