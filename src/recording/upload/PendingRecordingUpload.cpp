#include "recording/upload/PendingRecordingUpload.h"

namespace tolva {

QJsonObject PendingRecordingUpload::toJson() const {
    return {{"id", id},
            {"directoryPath", directoryPath},
            {"duration", duration},
            {"segmentCount", segmentCount},
            {"byteCount", byteCount},
            {"createdAt", encodeJson(createdAt)},
            {"reason", reason}};
}

std::optional<PendingRecordingUpload> PendingRecordingUpload::fromJson(const QJsonObject& json) {
    PendingRecordingUpload entry;
    const bool isWhole = readField(json, "id", entry.id) && readField(json, "directoryPath", entry.directoryPath) &&
                         readField(json, "duration", entry.duration) &&
                         readField(json, "segmentCount", entry.segmentCount) &&
                         readField(json, "byteCount", entry.byteCount) &&
                         readField(json, "createdAt", entry.createdAt) && readField(json, "reason", entry.reason);
    return isWhole ? std::optional{entry} : std::nullopt;
}

} // namespace tolva
