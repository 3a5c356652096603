#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

namespace tolva {

/// What the tray icon and its tooltip tell.
struct StatusItemState {
    bool isAccessibilityMissing = false;
    std::optional<QString> availableUpdateVersion;
    /// The recordings that did not upload.
    qsizetype pendingUploadCount = 0;

    /// Whether something waits for the user, which puts the orange dot on the icon.
    bool needsAttention() const { return availableUpdateVersion || pendingUploadCount > 0; }
    QString tooltip() const;
    bool operator==(const StatusItemState&) const = default;
};

/// What the tray menu shows.
struct MenuState {
    /// A recording that is on disk because its upload failed, or whose take's own upload runs.
    struct PendingUpload {
        QString id;
        QString duration;
        QDateTime createdAt;
        QString reason;
        QString directoryPath;
        bool isUploading = false;
        bool hasFailed = true;
    };

    /// An uploaded screenshot or recording.
    struct Capture {
        QString title;
        QString link;
        QDateTime createdAt;
        bool isRecording = false;
        QImage thumbnail;
        std::optional<QString> localPath;
    };

    /// How many pending uploads, and how many captures, get a row.
    static constexpr qsizetype rowsPerSection = 3;

    std::optional<QString> availableUpdateVersion;
    bool isRecording = false;
    bool isDesktopHidden = false;
    QList<PendingUpload> pendingUploads;
    /// Newest first.
    QList<Capture> captures;
    /// The label of the signed-in account.
    std::optional<QString> account;
};

} // namespace tolva
