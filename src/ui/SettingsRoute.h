#pragma once

#include "ui/SettingsSection.h"

#include <QUuid>

namespace tolva {

/// Where the settings window should open: on a section, on one prompt's editor, or on a new prompt.
struct SettingsRoute {
    enum class Kind { section, editPrompt, newPrompt };

    static SettingsRoute section(SettingsSection section) { return {Kind::section, section, {}}; }
    static SettingsRoute editPrompt(const QUuid& id) { return {Kind::editPrompt, SettingsSection::prompts, id}; }
    static SettingsRoute newPrompt() { return {Kind::newPrompt, SettingsSection::prompts, {}}; }

    bool operator==(const SettingsRoute&) const = default;

    Kind kind = Kind::section;
    /// The section that the route shows, whatever its kind.
    SettingsSection destination = SettingsSection::general;
    QUuid promptID;
};

} // namespace tolva
