#pragma once

#include "core/Async.h"
#include "gateway/GatewayError.h"

namespace tolva {

/// Turns recorded speech into text.
class TranscriptionClient {
public:
    virtual ~TranscriptionClient() = default;

    /// The trimmed transcript of an M4A file.
    virtual Task<GatewayResult<QString>> transcribe(QString filePath, std::optional<QString> language,
                                                    std::optional<double> durationSeconds, std::stop_token stop) = 0;
};

} // namespace tolva
