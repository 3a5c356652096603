#pragma once

#include "core/Async.h"
#include "core/Result.h"
#include "recording/LocalHLSSink.h"

#include <QImage>

namespace tolva {

class PendingUploadRetrier;
class PendingUploadStore;

/// What the card of a stopped take shows and does.
class RecordingPreviewModel : public QObject {
    Q_OBJECT

public:
    enum class Status { uploading, failed, ready };

    /// The take, as far as it is known.
    struct Recording {
        QString directory;
        /// In seconds.
        double duration = 0;
        LocalHLSSink::Stats stats;
        QImage poster;
    };

    RecordingPreviewModel(Recording recording, PendingUploadStore& pendingUploads, PendingUploadRetrier& retrier);

    const Recording& recording() const { return m_recording; }
    Status status() const { return m_status; }
    /// Why the upload failed.
    const QString& failureMessage() const { return m_failureMessage; }
    /// True for a moment after the live upload has succeeded.
    bool didCopyLink() const { return m_didCopyLink; }
    QString detailText() const;

    /// The live upload has ended, with the share link or without.
    void complete(Recording recording, const Result<QString>& link);

    void copyLink() const;
    void open() const;
    void reveal() const;
    void retry();
    void deleteRecording();

signals:
    void changed();
    /// The card should go.
    void finished();

private:
    void showOutcome(const Result<QString>& link);
    Task<> confirmLinkCopied(std::stop_token stop);
    Task<> runRetry(std::stop_token stop);

    Recording m_recording;
    PendingUploadStore& m_pendingUploads;
    PendingUploadRetrier& m_retrier;
    Status m_status = Status::uploading;
    QString m_failureMessage;
    QString m_link;
    bool m_didCopyLink = false;
    TaskScope m_tasks;
};

} // namespace tolva
