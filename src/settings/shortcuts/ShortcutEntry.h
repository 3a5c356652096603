#pragma once

#include "platform/KeyboardShortcuts.h"
#include "ui/SettingsSection.h"

#include <optional>

namespace tolva {

enum class ShortcutGroup { assistant, capture };

/// How the settings window presents one of the application-wide hotkeys.
struct ShortcutEntry {
    ShortcutName name;
    QString icon;
    QString title;
    QString subtitle;
    ShortcutGroup group;
    /// The pane of the feature that it starts.
    std::optional<SettingsSection> section;

    static const QList<ShortcutEntry>& all();
};

} // namespace tolva
