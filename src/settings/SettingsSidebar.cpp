#include "settings/SettingsSidebar.h"

#include "gateway/TolvaAccountModel.h"
#include "settings/SettingsNavigation.h"
#include "settings/controls/AccountAvatar.h"
#include "settings/controls/SettingsControls.h"
#include "ui/Kit.h"
#include "ui/TolvaMark.h"

namespace tolva {

using namespace DesignTokens;

SettingsSidebar::SettingsSidebar(SettingsNavigation& navigation, TolvaAccountModel& account)
    : m_navigation(navigation) {
    auto* search = new SearchField{"Search settings…", [this](const QString& query) { filter(query); }};
    Surface* list = vstack(2)->padding({12, 0, 12, 12});
    for (const SettingsGroup group : allCases<SettingsGroup>()) {
        if (group != SettingsGroup::primary)
            list->add(m_groupGaps.emplace_back(gap(20)));
        for (const SettingsSection section : sectionsIn(group))
            list->add(m_sectionRows.emplace_back(section, sectionRow(section)).second);
    }
    setViews({vstack(16, {search->fixedHeight(34), accountRow(account)})->padding(12), scrollView(list)});
    setFocusProxy(search);
}

Button* SettingsSidebar::row(SettingsSection section) {
    auto* row = new Button{[this, section] { m_navigation.navigate(section); }};
    follow(&m_navigation, &SettingsNavigation::changed, row,
           [=, this] { row->selected(m_navigation.selection() == section); });
    return row->named(sectionTitle(section))
        ->spacing(10)
        ->padding(8, 0)
        ->alignment(Qt::AlignLeft | Qt::AlignVCenter)
        ->fillWidth()
        ->cornerRadius(8)
        ->fill(Color::clear, hoverFill)
        ->foreground(textPrimary.opacity(0.82))
        ->selectedLook(selectionFill, textPrimary)
        ->animatesHover();
}

Button* SettingsSidebar::accountRow(TolvaAccountModel& account) {
    Label* name = label({}, settingsBodyFont, textPrimary)->truncation(Qt::ElideMiddle);
    follow(&account, &TolvaAccountModel::changed, name,
           [name, &account] { name->setText(account.identity() ? account.identity()->label() : "Sign in"); });
    return row(SettingsSection::account)
        ->add(new AccountAvatar{account, 32})
        ->add(vstack(1, {name, label("Account", Font{11}, textSecondary)}))
        ->fixedHeight(48);
}

Button* SettingsSidebar::sectionRow(SettingsSection section) {
    return row(section)
        ->add(section == SettingsSection::tolvaBar ? sidebarIconSquare(tolvaMark(14))
                                                   : sidebarIconSquare(sectionIcon(section)))
        ->add(label(sectionTitle(section), settingsBodyFont))
        ->fixedHeight(34);
}

void SettingsSidebar::filter(const QString& query) {
    const QString wanted = query.trimmed();
    for (const auto& [section, row] : m_sectionRows)
        row->shown(sectionTitle(section).contains(wanted, Qt::CaseInsensitive));
    for (QWidget* gap : m_groupGaps)
        gap->setVisible(wanted.isEmpty());
}

} // namespace tolva
