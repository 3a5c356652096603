#pragma once

#include "app/install/Installation.h"
#include "core/Async.h"

/// Hands over to another copy of Tolva.
namespace tolva::AppRelauncher {

/// Starts the copy and has this process quit. When the copy does not start, tells the user, keeps running and gives
/// false.
Task<bool> relaunch(Installation copy, std::stop_token stop);

} // namespace tolva::AppRelauncher
