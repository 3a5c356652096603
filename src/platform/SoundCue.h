#pragma once

namespace tolva {

/// The short sounds that confirm an action.
enum class SoundCue { dictationStart, dictationStop, recordingStart, recordingStop, screenshotShutter };

/// Plays the cue without waiting for it; one that is still playing starts over. Silent without a sound server.
void play(SoundCue cue);

} // namespace tolva
