#pragma once

#include "recording/RecordingAnnouncer.h"
#include "recording/upload/PendingUploadStore.h"
#include "recording/upload/RecordingFolderUploader.h"

namespace tolva {

/// Uploads kept recordings again. One that arrives is announced and leaves the list; one that fails gets a new reason.
class PendingUploadRetrier {
public:
    using Retry = Completion<Result<TolvaRecording>>;

    PendingUploadRetrier(RecordingClient& client, PendingUploadStore& store, const RecordingAnnouncer& announcer)
        : m_uploader(client), m_store(store), m_announcer(announcer) {}

    /// Starts a retry, or gives the one that is running. None when the recording is not pending, or while its take's
    /// own upload runs.
    std::optional<Retry> retryPendingUpload(const QString& id);
    /// One after another, the oldest first.
    void retryAllPendingUploads();

private:
    Task<> run(PendingRecordingUpload entry, std::stop_token stop);
    Task<> runAll(QList<PendingRecordingUpload> entries, std::stop_token stop);

    RecordingFolderUploader m_uploader;
    PendingUploadStore& m_store;
    const RecordingAnnouncer& m_announcer;
    QHash<QString, Retry> m_running;
    TaskScope m_tasks;
};

} // namespace tolva
