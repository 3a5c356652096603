#pragma once

#include "gateway/GatewayClient.h"
#include "gateway/TranscriptionClient.h"

namespace tolva {

/// Has the gateway transcribe a file, and gives it 30 seconds.
class TolvaTranscriptionClient final : public TranscriptionClient {
public:
    explicit TolvaTranscriptionClient(TolvaAuthStore& auth);

    Task<GatewayResult<QString>> transcribe(QString filePath, std::optional<QString> language,
                                            std::optional<double> durationSeconds, std::stop_token stop) override;

private:
    GatewayClient m_gateway;
};

} // namespace tolva
