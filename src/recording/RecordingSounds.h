#pragma once

/// The cues at the two ends of a recording. Each is silent when its switch is off.
namespace tolva::RecordingSounds {

void playStart();
void playStop();

} // namespace tolva::RecordingSounds
