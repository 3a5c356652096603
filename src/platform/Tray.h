#pragma once

#include "core/Async.h"

namespace tolva {

/// Finishes when the desktop has a tray, XEmbed or StatusNotifier, and logs if that takes waiting. Qt chooses between
/// the two once, when the first `QSystemTrayIcon` is made, so at login none may be made before the panel is up.
Task<> waitForTray(std::stop_token stop);

} // namespace tolva
