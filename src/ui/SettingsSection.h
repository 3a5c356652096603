#pragma once

#include "core/RawValue.h"

#include <QList>
#include <QString>

namespace tolva {

/// The pages of the settings window, in the order of its sidebar.
enum class SettingsSection {
    general,
    prompts,
    shortcuts,
    sharing,
    account,
    dictation,
    recording,
    screenshots,
    tolvaBar,
    quickActions,
    quickChat,
    models,
    history,
    advanced,
    about,
};

constexpr auto rawValues(SettingsSection) {
    return std::array{"general",   "prompts",   "shortcuts",   "sharing",  "account",
                      "dictation", "recording", "screenshots", "tolvaBar", "quickActions",
                      "quickChat", "models",    "history",     "advanced", "about"};
}

/// The groups of the sidebar. `account` and `advanced` belong to none.
enum class SettingsGroup { primary, features, system };

constexpr auto rawValues(SettingsGroup) {
    return std::array{"primary", "features", "system"};
}

QString sectionTitle(SettingsSection section);
QString sectionIcon(SettingsSection section);
QList<SettingsSection> sectionsIn(SettingsGroup group);

} // namespace tolva
