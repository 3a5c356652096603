#pragma once

#include "core/Result.h"

#include <span>

namespace tolva {

/// Encodes sound into an AAC .m4a file as it comes, so that finishing takes no longer for a long one.
class AudioFileWriter {
public:
    virtual ~AudioFileWriter() = default;

    virtual Result<> append(std::span<const float> samples) = 0;
    /// The file cannot be played before this.
    virtual Result<> finish() = 0;
};

} // namespace tolva
