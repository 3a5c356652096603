#include "settings/SettingsNavigation.h"

namespace tolva {

void SettingsNavigation::navigate(SettingsSection section) {
    if (section == m_selection)
        return;
    m_forwardStack = {section};
    goForward();
}

void SettingsNavigation::step(QList<SettingsSection>& from, QList<SettingsSection>& to) {
    if (from.isEmpty())
        return;
    to.append(std::exchange(m_selection, from.takeLast()));
    emit changed();
}

} // namespace tolva
