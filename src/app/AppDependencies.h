#pragma once

#include "core/HTTPClient.h"
#include "platform/AccessibilityManager.h"
#include "platform/GlobalHotkeyManager.h"
#include "platform/PermissionsStatus.h"

namespace tolva {

/// Every long-lived service, in the order of construction: a later one may be given an earlier one. Only `app` sees
/// this; a feature is handed the few services it uses.
struct AppDependencies {
    HTTPClient http;
    AccessibilityManager accessibility;
    PermissionsStatus permissions;
    GlobalHotkeyManager hotkey;
};

} // namespace tolva
