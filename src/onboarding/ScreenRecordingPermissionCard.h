#pragma once

#include "onboarding/PermissionRow.h"
#include "platform/PermissionsStatus.h"

namespace tolva {

/// Shows whether the screen can be captured, and explains a Wayland desktop, where it cannot.
class ScreenRecordingPermissionCard : public PermissionRow {
    Q_OBJECT

public:
    /// The kind of desktop cannot change while Tolva runs, so `permissions` is read once.
    explicit ScreenRecordingPermissionCard(const PermissionsStatus& permissions);
};

} // namespace tolva
