#pragma once

#include "core/Dates.h"

namespace tolva {

/// A recording that is on disk because its upload failed.
struct PendingRecordingUpload {
    /// The name of its folder.
    QString id;
    QString directoryPath;
    /// In seconds.
    double duration = 0;
    int segmentCount = 0;
    qint64 byteCount = 0;
    QDateTime createdAt;
    /// Why the last try failed.
    QString reason;
    /// The remote recording that a retry goes on with, so that one take never becomes two recordings.
    std::optional<QString> recordingID;

    QJsonObject toJson() const;
    static std::optional<PendingRecordingUpload> fromJson(const QJsonObject& json);

    bool operator==(const PendingRecordingUpload&) const = default;
};

} // namespace tolva
