#include "recording/upload/PendingUploadRetrier.h"

#include "core/Logger.h"
#include "recording/RecordingFolder.h"

namespace tolva {

namespace {

const Logger logger{"RecordingController"};

} // namespace

std::optional<PendingUploadRetrier::Retry> PendingUploadRetrier::retryPendingUpload(const QString& id) {
    const auto entry = m_store.find(id);
    if (!entry || m_store.uploadOf(id) == PendingUploadStore::Upload::take)
        return std::nullopt;
    const Retry retry = m_running[id];
    if (m_store.uploadOf(id) == PendingUploadStore::Upload::none)
        run(*entry, m_tasks.token());
    return retry;
}

void PendingUploadRetrier::retryAllPendingUploads() {
    runAll(m_store.pending(), m_tasks.token());
}

Task<> PendingUploadRetrier::run(PendingRecordingUpload entry, std::stop_token stop) {
    m_store.setUpload(entry.id, PendingUploadStore::Upload::retry);
    // A quit may come while the gateway finishes a new recording, whose answer would then never arrive.
    const auto minted = [store = &m_store, id = entry.id](const QString& recordingID) {
        store->updateRecordingID(id, recordingID);
    };
    const auto recording =
        co_await m_uploader.upload(entry.directoryPath, entry.duration, entry.recordingID, minted, stop);
    if (recording) {
        const QString posterPath = entry.directoryPath + '/' + RecordingFolder::posterName;
        const QImage poster = co_await inBackground([posterPath] { return QImage{posterPath}; }, stop);
        m_store.remove(entry.id);
        m_announcer.announceReady(recording->shareUrl, entry.directoryPath, poster);
        logger.info("Retry uploaded " + entry.id);
    } else {
        m_store.updateReason(entry.id, recording.error().description());
        logger.error("Retry failed for " + entry.id + ": " + recording.error().description());
    }
    m_store.setUpload(entry.id, PendingUploadStore::Upload::none);
    m_running.take(entry.id).resolve(recording);
}

Task<> PendingUploadRetrier::runAll(QList<PendingRecordingUpload> entries, std::stop_token stop) {
    while (!entries.isEmpty()) {
        if (const auto retry = retryPendingUpload(entries.takeLast().id))
            std::ignore = co_await retry->wait(stop);
    }
}

} // namespace tolva
