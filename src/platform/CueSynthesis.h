#pragma once

#include "platform/SoundCue.h"

#include <vector>

namespace tolva {

inline constexpr int cueSampleRate = 48'000;

/// The cue's sound, as mono samples between -1 and 1.
std::vector<float> synthesize(SoundCue cue);

} // namespace tolva
