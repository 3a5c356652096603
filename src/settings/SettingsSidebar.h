#pragma once

#include "ui/SettingsSection.h"
#include "ui/Surface.h"

namespace tolva {

class Button;
class SettingsNavigation;
class TolvaAccountModel;

/// The left column of the settings window: search, the account, and the sections in their groups.
class SettingsSidebar : public Surface {
    Q_OBJECT

public:
    SettingsSidebar(SettingsNavigation& navigation, TolvaAccountModel& account);

private:
    Button* row(SettingsSection section);
    Button* accountRow(TolvaAccountModel& account);
    Button* sectionRow(SettingsSection section);
    void filter(const QString& query);

    SettingsNavigation& m_navigation;
    QList<std::pair<SettingsSection, Button*>> m_sectionRows;
    Views m_groupGaps;
};

} // namespace tolva
