#pragma once

#include "core/Dates.h"

namespace tolva {

enum class CaptureHistoryKind { screenshot, recording };
constexpr auto rawValues(CaptureHistoryKind) {
    return std::array{"screenshot", "recording"};
}

/// One uploaded screenshot or recording.
struct CaptureHistoryEntry {
    QString id;
    CaptureHistoryKind kind = CaptureHistoryKind::screenshot;
    QString title;
    /// The share link.
    QString link;
    QDateTime createdAt;
    /// The capture's file or folder on disk.
    std::optional<QString> localPath;
    /// The name of a file in the History folder.
    std::optional<QString> thumbnailFile;

    QJsonObject toJson() const;
    static std::optional<CaptureHistoryEntry> fromJson(const QJsonObject& json);
};

} // namespace tolva
