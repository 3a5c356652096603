#include "recording/upload/PendingRecordingUpload.h"

namespace tolva {

QJsonObject PendingRecordingUpload::toJson() const {
    QJsonObject json{{"id", id},
                     {"directoryPath", directoryPath},
                     {"duration", duration},
                     {"segmentCount", segmentCount},
                     {"byteCount", byteCount},
                     {"createdAt", encodeJson(createdAt)},
                     {"reason", reason}};
    writeField(json, "recordingId", recordingID);
    return json;
}

std::optional<PendingRecordingUpload> PendingRecordingUpload::fromJson(const QJsonObject& json) {
    PendingRecordingUpload entry;
    const bool isWhole =
        readField(json, "id", entry.id) && readField(json, "directoryPath", entry.directoryPath) &&
        readField(json, "duration", entry.duration) && readField(json, "segmentCount", entry.segmentCount) &&
        readField(json, "byteCount", entry.byteCount) && readField(json, "createdAt", entry.createdAt) &&
        readField(json, "reason", entry.reason) && readField(json, "recordingId", entry.recordingID);
    return isWhole ? std::optional{entry} : std::nullopt;
}

} // namespace tolva
