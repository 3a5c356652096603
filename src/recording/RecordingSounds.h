#pragma once

#include "core/Async.h"

/// The cues at the two ends of a recording. Each is silent when its switch is off.
namespace tolva::RecordingSounds {

/// Returns once the cue has been played out, so that a capture of the system's sound leaves it out.
Task<> playStart(std::stop_token stop);
void playStop();

} // namespace tolva::RecordingSounds
