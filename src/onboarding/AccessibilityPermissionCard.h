#pragma once

#include "onboarding/PermissionRow.h"
#include "platform/PermissionsStatus.h"

namespace tolva {

/// Shows whether Tolva can reach the text of other applications, and switches that on when asked.
class AccessibilityPermissionCard : public PermissionRow {
    Q_OBJECT

public:
    explicit AccessibilityPermissionCard(PermissionsStatus& permissions);

private:
    enum class State { unsupported, off, refused, justGranted, granted };

    State currentState() const;
    void refresh();
    Surface* actionArea(State state);
    Surface* grantArea(const QString& note);
    Task<> grant(std::stop_token stop);

    PermissionsStatus& m_permissions;
    std::optional<State> m_shownState;
    bool m_wasAsked = false;
    bool m_wasRefused = false;
    TaskScope m_tasks;
};

} // namespace tolva
