#pragma once

#include "platform/PermissionsStatus.h"

#include <QPointer>

namespace tolva {

class OnboardingView;

/// Opens the onboarding window, and remembers when the user is done with it.
///
/// Accessibility is the one permission that a user can grant on the spot. A missing microphone or a Wayland desktop is
/// shown, but is no reason to come back at every launch.
class OnboardingWindowController : public QObject {
    Q_OBJECT

public:
    explicit OnboardingWindowController(PermissionsStatus& permissions) : m_permissions(permissions) {}
    ~OnboardingWindowController() override;

    /// Whether the window is due at launch, by the last reading of the permissions.
    bool needsOnboarding() const;

    /// Reads the permissions, then opens the window or brings the open one forward.
    void showOnboarding();

private:
    Task<> refreshAndPresent(std::stop_token stop);
    void recordCompletion();

    PermissionsStatus& m_permissions;
    QPointer<OnboardingView> m_window;
    TaskScope m_tasks;
};

} // namespace tolva
