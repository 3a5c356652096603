#include "onboarding/ScreenRecordingPermissionCard.h"

#include "onboarding/OnboardingControls.h"

namespace tolva {

ScreenRecordingPermissionCard::ScreenRecordingPermissionCard(const PermissionsStatus& permissions)
    : PermissionRow("rectangle.dashed.badge.record", "Screen Recording",
                    "Capture your screen for recordings and screenshots. Nothing is captured until you start one.",
                    stateAnimation) {
    const bool isGranted = permissions.screenRecordingGranted();
    setStatus(isGranted ? Status::granted : Status::pending);
    if (isGranted)
        return;
    setActionArea(vstack(0, {onboardingNote("This is a Wayland desktop: Tolva can't capture its screen, and shortcuts "
                                            "and pasting reach only X11 apps. Log out and choose an X11 session to use "
                                            "them everywhere.")}));
}

} // namespace tolva
