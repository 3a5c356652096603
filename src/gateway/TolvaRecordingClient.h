#pragma once

#include "gateway/GatewayClient.h"
#include "gateway/RecordingClient.h"

namespace tolva {

/// Keeps recordings on the gateway.
class TolvaRecordingClient final : public RecordingClient {
public:
    explicit TolvaRecordingClient(TolvaAuthStore& auth);

    Task<GatewayResult<TolvaRecording>> mint(RecordingDraft draft, std::stop_token stop) override;
    Task<GatewayResult<>> uploadFile(QString recordingID, QString name, QByteArray data, std::stop_token stop) override;
    Task<GatewayResult<TolvaRecording>> finish(QString recordingID, double duration, int segmentCount, qint64 bytes,
                                               std::stop_token stop) override;
    Task<GatewayResult<>> fail(QString recordingID, std::stop_token stop) override;

private:
    GatewayClient m_gateway;
};

} // namespace tolva
