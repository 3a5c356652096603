#pragma once

#include "core/Async.h"

namespace tolva {

/// The short sounds that confirm an action.
enum class SoundCue { dictationStart, dictationStop, recordingStart, recordingStop, screenshotShutter };

/// Plays the cue without waiting for it; one that is still playing starts over. Silent without a sound server.
void play(SoundCue cue);
/// Plays the cue and returns once it has been played out, so that a capture of what the output plays can begin after
/// it. Returns at once without a sound server.
Task<> playToEnd(SoundCue cue, std::stop_token stop);

} // namespace tolva
