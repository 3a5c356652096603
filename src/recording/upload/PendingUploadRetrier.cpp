#include "recording/upload/PendingUploadRetrier.h"

#include "core/Logger.h"
#include "recording/RecordingFolder.h"

namespace tolva {

namespace {

const Logger logger{"RecordingController"};

} // namespace

std::optional<PendingUploadRetrier::Retry> PendingUploadRetrier::retryPendingUpload(const QString& id) {
    const auto entry = m_store.find(id);
    if (!entry || (m_store.isRetrying(id) && !m_running.contains(id))) // The take's own upload is under way.
        return std::nullopt;
    const Retry retry = m_running[id];
    if (!m_store.isRetrying(id))
        run(*entry, m_tasks.token());
    return retry;
}

void PendingUploadRetrier::retryAllPendingUploads() {
    runAll(m_store.pending(), m_tasks.token());
}

Task<> PendingUploadRetrier::run(PendingRecordingUpload entry, std::stop_token stop) {
    m_store.setRetrying(entry.id, true);
    const auto recording = co_await m_uploader.upload(entry.directoryPath, entry.duration, stop);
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
    m_store.setRetrying(entry.id, false);
    m_running.take(entry.id).resolve(recording);
}

Task<> PendingUploadRetrier::runAll(QList<PendingRecordingUpload> entries, std::stop_token stop) {
    while (!entries.isEmpty()) {
        if (const auto retry = retryPendingUpload(entries.takeLast().id))
            std::ignore = co_await retry->wait(stop);
    }
}

} // namespace tolva
