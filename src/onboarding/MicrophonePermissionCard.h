#pragma once

#include "onboarding/PermissionRow.h"
#include "platform/PermissionsStatus.h"

namespace tolva {

/// Shows whether there is a microphone. Without one it offers another look, and the desktop's sound settings.
class MicrophonePermissionCard : public PermissionRow {
    Q_OBJECT

public:
    explicit MicrophonePermissionCard(PermissionsStatus& permissions);

private:
    void refresh();
    Surface* buttons(const QString& title, bool offersSoundSettings);

    PermissionsStatus& m_permissions;
    std::optional<PermissionsStatus::Microphone> m_shownState;
};

} // namespace tolva
