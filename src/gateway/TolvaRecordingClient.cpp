#include "gateway/TolvaRecordingClient.h"

namespace tolva {
namespace {

constexpr ErrorWording recordingErrors{"Tolva recording error %1: %2", "recording response"};

} // namespace

TolvaRecordingClient::TolvaRecordingClient(TolvaAuthStore& auth) : m_gateway(auth, recordingErrors) {}

Task<GatewayResult<TolvaRecording>> TolvaRecordingClient::mint(RecordingDraft draft, std::stop_token stop) {
    QJsonObject json;
    writeField(json, "width", draft.width);
    writeField(json, "height", draft.height);
    writeField(json, "title", draft.title);
    return m_gateway.fetch<TolvaRecording>({.method = "POST", .path = {"recordings"}, .body = GatewayBody::json(json)},
                                           stop);
}

Task<GatewayResult<>> TolvaRecordingClient::uploadFile(QString recordingID, QString name, QByteArray data,
                                                       std::stop_token stop) {
    return m_gateway.perform({.method = "PUT",
                              .path = {"recordings", recordingID, "files", name},
                              .body = GatewayBody::multipart({}, {name, "application/octet-stream", data})},
                             stop);
}

Task<GatewayResult<TolvaRecording>> TolvaRecordingClient::finish(QString recordingID, double duration, int segmentCount,
                                                                 qint64 bytes, std::stop_token stop) {
    const QJsonObject summary{{"duration", duration}, {"segmentCount", segmentCount}, {"bytes", bytes}};
    return m_gateway.fetch<TolvaRecording>(
        {.method = "POST", .path = {"recordings", recordingID, "finish"}, .body = GatewayBody::json(summary)}, stop);
}

Task<GatewayResult<>> TolvaRecordingClient::fail(QString recordingID, std::stop_token stop) {
    return m_gateway.perform({.method = "POST", .path = {"recordings", recordingID, "fail"}}, stop);
}

} // namespace tolva
