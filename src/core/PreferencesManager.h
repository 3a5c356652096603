#pragma once

#include "core/Setting.h"

#include <QPointF>

namespace tolva {

enum class AppAppearance { automatic, light, dark };
constexpr auto rawValues(AppAppearance) {
    return std::array{"auto", "light", "dark"};
}

enum class QuickActionsTrigger { automatic, hotkey };
constexpr auto rawValues(QuickActionsTrigger) {
    return std::array{"auto", "hotkey"};
}

enum class QuickActionsStyle { toolbar, dot };
constexpr auto rawValues(QuickActionsStyle) {
    return std::array{"toolbar", "dot"};
}

enum class QuickActionsDotTrigger { hover, click };
constexpr auto rawValues(QuickActionsDotTrigger) {
    return std::array{"hover", "click"};
}

enum class QuickChatPanelPosition { bottomCenter, bottomLeft, bottomRight };
constexpr auto rawValues(QuickChatPanelPosition) {
    return std::array{"bottomCenter", "bottomLeft", "bottomRight"};
}

/// The settings that several features read. A feature declares those that are its own in its own folder.
namespace PreferencesManager {

inline const Setting<AppAppearance> overlayTheme{"overlayTheme", AppAppearance::automatic};
inline const Setting<bool> launchAtLogin{"launchAtLogin", true};

inline const Setting<QuickActionsTrigger> quickActionsTrigger{"quickActionsTrigger", QuickActionsTrigger::automatic};
inline const Setting<QuickActionsStyle> quickActionsStyle{"quickActionsStyle", QuickActionsStyle::dot};
inline const Setting<QuickActionsDotTrigger> quickActionsDotTrigger{"quickActionsDotTrigger",
                                                                    QuickActionsDotTrigger::click};

inline const Setting<QuickChatPanelPosition> quickChatPanelPosition{"quickChatPanelPosition",
                                                                    QuickChatPanelPosition::bottomCenter};

/// The tray icon can be hidden only while the bar is on, so that a way into the settings always remains.
inline const Setting<bool> showInMenuBar{"showInMenuBar", true};
inline const Setting<bool> tolvaBarEnabled{"tolvaBarEnabled", true};

/// The model of prompts that name none, and of quick chat.
inline const Setting<QString> anthropicModel{"anthropicModel", "claude-opus-4-8"};

/// The microphone's name on the sound server. None means the system's default input.
inline const Setting<std::optional<QString>> selectedInputDeviceID{"selectedInputDeviceID"};

/// Reads a point stored as two finite numbers separated by a comma.
std::optional<QPointF> point(const QString& text);

} // namespace PreferencesManager

} // namespace tolva
