#include "recording/RecordingSounds.h"

#include "platform/SoundCue.h"
#include "recording/RecordingSettings.h"

namespace tolva {

Task<> RecordingSounds::playStart(std::stop_token stop) {
    if (recordingStartSoundEnabled.get())
        co_await playToEnd(SoundCue::recordingStart, std::move(stop));
}

void RecordingSounds::playStop() {
    if (recordingStopSoundEnabled.get())
        play(SoundCue::recordingStop);
}

} // namespace tolva
