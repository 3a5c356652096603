#pragma once

#include <chrono>
#include <cstdint>

namespace tolva {

/// The layout of uncompressed sound. Samples are 32-bit floats, interleaved; a frame is one sample of each channel.
struct AudioFormat {
    int sampleRate = 0;
    int channels = 0;

    constexpr std::int64_t framesIn(std::chrono::microseconds duration) const {
        return duration.count() * sampleRate / std::micro::den;
    }
};

} // namespace tolva
