#include "screenshots/CaptureHistoryEntry.h"

namespace tolva {

QJsonObject CaptureHistoryEntry::toJson() const {
    QJsonObject json;
    writeField(json, "id", id);
    writeField(json, "kind", kind);
    writeField(json, "title", title);
    writeField(json, "link", link);
    writeField(json, "createdAt", createdAt);
    writeField(json, "localPath", localPath);
    writeField(json, "thumbnailFile", thumbnailFile);
    return json;
}

std::optional<CaptureHistoryEntry> CaptureHistoryEntry::fromJson(const QJsonObject& json) {
    CaptureHistoryEntry entry;
    const bool isComplete = readField(json, "id", entry.id) && readField(json, "kind", entry.kind) &&
                            readField(json, "title", entry.title) && readField(json, "link", entry.link) &&
                            readField(json, "createdAt", entry.createdAt) &&
                            readField(json, "localPath", entry.localPath) &&
                            readField(json, "thumbnailFile", entry.thumbnailFile);
    // The file is deleted with its entry, so its name must not lead out of the folder.
    if (entry.thumbnailFile && entry.thumbnailFile->contains('/'))
        entry.thumbnailFile.reset();
    return isComplete ? std::optional{entry} : std::nullopt;
}

} // namespace tolva
