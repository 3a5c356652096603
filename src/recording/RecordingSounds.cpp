#include "recording/RecordingSounds.h"

#include "platform/SoundCue.h"
#include "recording/RecordingSettings.h"

namespace tolva {

void RecordingSounds::playStart() {
    if (recordingStartSoundEnabled.get())
        play(SoundCue::recordingStart);
}

void RecordingSounds::playStop() {
    if (recordingStopSoundEnabled.get())
        play(SoundCue::recordingStop);
}

} // namespace tolva
