#include "ui/SettingsSection.h"

namespace tolva {
namespace {

struct Page {
    const char* title;
    const char* icon;
    std::optional<SettingsGroup> group;
};

/// In the order of `SettingsSection`.
constexpr Page pages[] = {
    {"General", "gearshape.fill", SettingsGroup::primary},
    {"Prompts", "wand.and.stars", SettingsGroup::primary},
    {"Shortcuts", "command", SettingsGroup::primary},
    {"Sharing", "square.and.arrow.up", SettingsGroup::primary},
    {"Account", "person.crop.circle.fill", std::nullopt},
    {"Dictation", "mic.badge.sparkles.fill", SettingsGroup::features},
    {"Recording", "video.fill", SettingsGroup::features},
    {"Screenshots", "camera.viewfinder", SettingsGroup::features},
    {"Tolva Bar", "vexel:layout-top", SettingsGroup::features},
    {"Tolva Actions", "bolt.fill", SettingsGroup::features},
    {"Quick Chat", "bubble.left.and.text.bubble.right.fill", SettingsGroup::features},
    {"Models", "sparkles", SettingsGroup::system},
    {"History", "clock.arrow.circlepath", SettingsGroup::system},
    {"Advanced", "wrench.and.screwdriver.fill", std::nullopt},
    {"About", "info.circle.fill", SettingsGroup::system},
};
static_assert(std::size(pages) == allCases<SettingsSection>().size());

} // namespace

QString sectionTitle(SettingsSection section) {
    return pages[int(section)].title;
}

QString sectionIcon(SettingsSection section) {
    return pages[int(section)].icon;
}

QList<SettingsSection> sectionsIn(SettingsGroup group) {
    QList<SettingsSection> sections;
    for (const SettingsSection section : allCases<SettingsSection>()) {
        if (pages[int(section)].group == group)
            sections.append(section);
    }
    return sections;
}

} // namespace tolva
