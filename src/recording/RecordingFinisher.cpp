#include "recording/RecordingFinisher.h"

#include "core/Logger.h"
#include "recording/RecordingFolder.h"
#include "recording/RecordingTake.h"
#include "recording/upload/FileUpload.h"
#include "recording/upload/PendingUploadRetrier.h"
#include "recording/views/RecordingPreviewPanel.h"
#include "screenshots/cards/CaptureCardStack.h"

namespace tolva {

namespace {

const Logger logger{"RecordingController"};

RecordingPreviewModel::Recording summaryOf(const RecordingTake& take) {
    return {take.directory(), std::chrono::duration<double>{take.elapsed()}.count(), take.stats(), take.poster()};
}

} // namespace

RecordingFinisher::RecordingFinisher(CaptureCardStack& cards, const RecordingAnnouncer& announcer,
                                     PendingUploadStore& pendingUploads, PendingUploadRetrier& retrier)
    : m_cards(cards), m_announcer(announcer), m_pendingUploads(pendingUploads), m_retrier(retrier) {}

RecordingFinisher::~RecordingFinisher() = default;

Task<> RecordingFinisher::finish(RecordingTake* take, std::stop_token stop) {
    // The capture ends first, as making the card takes a moment.
    Task<Result<QString>> upload = take->finish(stop);
    presentCard(*take);
    // Listed from now on, as uploading, so that a quit that cuts the upload short leaves it to be retried.
    const QString id = RecordingFolder::id(take->directory());
    m_pendingUploads.setUpload(id, PendingUploadStore::Upload::take);
    keep(summaryOf(*take), UploadError::incomplete(), take->recordingID());
    // A gateway that is slow to make the recording may finish it after a quit all the same.
    if (!take->recordingID())
        QObject::connect(
            take, &RecordingTake::minted, &m_pendingUploads,
            [store = &m_pendingUploads, id](const QString& recordingID) { store->updateRecordingID(id, recordingID); });
    const Result<QString> link = co_await upload;
    m_pendingUploads.setUpload(id, PendingUploadStore::Upload::none);

    const auto recording = summaryOf(*take);
    const LocalHLSSink::Stats& stats = recording.stats;
    if (link) {
        m_pendingUploads.remove(id);
        m_announcer.announceReady(*link, recording.directory);
        logger.info(QString::asprintf("Recording ready: %d segments, %f MB/min", stats.segmentCount,
                                      stats.megabytesPerMinute()));
    } else if (m_pendingUploads.find(id)) { // Unless the user has deleted it meanwhile.
        keep(recording, link.error(), take->recordingID());
    }
    m_card->model().complete(recording, link);
}

void RecordingFinisher::keepForRetry(const RecordingTake& take) {
    if (!take.directory().isEmpty() && !m_pendingUploads.find(RecordingFolder::id(take.directory())))
        keep(summaryOf(take), UploadError::incomplete(), take.recordingID());
}

void RecordingFinisher::keep(const RecordingPreviewModel::Recording& recording, const Error& reason,
                             const std::optional<QString>& recordingID) {
    m_pendingUploads.add({RecordingFolder::id(recording.directory), recording.directory, recording.duration,
                          recording.stats.segmentCount, recording.stats.bytesWritten, QDateTime::currentDateTime(),
                          reason.description(), recordingID});
}

void RecordingFinisher::dismissCard() {
    m_card.reset();
}

void RecordingFinisher::presentCard(const RecordingTake& take) {
    m_card = std::make_unique<RecordingPreviewPanel>(
        std::make_unique<RecordingPreviewModel>(summaryOf(take), m_pendingUploads, m_retrier));
    // Queued, because the card is in the middle of a click when it asks.
    QObject::connect(
        m_card.get(), &RecordingPreviewPanel::closeRequested, m_card.get(), [this] { dismissCard(); },
        Qt::QueuedConnection);
    m_cards.present(*m_card, CaptureCardStack::Place::bottomRight);
}

} // namespace tolva
