#include "recording/RecordingPreviewModel.h"

#include "platform/Clipboard.h"
#include "platform/Workspace.h"
#include "recording/RecordingFolder.h"
#include "recording/upload/PendingUploadRetrier.h"
#include "screenshots/QuickAccessSettings.h"
#include "screenshots/cards/CaptureCard.h"

namespace tolva {

RecordingPreviewModel::RecordingPreviewModel(Recording recording, PendingUploadStore& pendingUploads,
                                             PendingUploadRetrier& retrier)
    : m_recording(std::move(recording)), m_pendingUploads(pendingUploads), m_retrier(retrier) {}

QString RecordingPreviewModel::detailText() const {
    const QString format =
        m_status == Status::failed ? "Kept on this computer · %1 segments" : "%1 segments · stored while recording";
    return format.arg(m_recording.stats.segmentCount);
}

void RecordingPreviewModel::complete(Recording recording, const Result<QString>& link) {
    m_recording = std::move(recording);
    m_didCopyLink = static_cast<bool>(link);
    showOutcome(link);
    if (link)
        confirmLinkCopied(m_tasks.token());
}

void RecordingPreviewModel::copyLink() const {
    copyToClipboard(m_link);
}

void RecordingPreviewModel::open() const {
    Workspace::openLink(m_link);
}

void RecordingPreviewModel::reveal() const {
    Workspace::revealInFileManager(m_recording.directory);
}

void RecordingPreviewModel::retry() {
    runRetry(m_tasks.token());
}

void RecordingPreviewModel::deleteRecording() {
    m_pendingUploads.remove(RecordingFolder::id(m_recording.directory));
    RecordingFolder::remove(m_recording.directory, {});
    emit finished();
}

void RecordingPreviewModel::showOutcome(const Result<QString>& link) {
    m_status = link ? Status::ready : Status::failed;
    m_link = link ? *link : QString{};
    m_failureMessage = link ? QString{} : link.error().description();
    emit changed();
}

Task<> RecordingPreviewModel::confirmLinkCopied(std::stop_token stop) {
    co_await sleepFor(CaptureCard::confirmationDuration, stop);
    if (quickAccessCloseAfterUploading.get()) {
        emit finished();
    } else {
        m_didCopyLink = false;
        emit changed();
    }
}

Task<> RecordingPreviewModel::runRetry(std::stop_token stop) {
    const auto retry = m_retrier.retryPendingUpload(RecordingFolder::id(m_recording.directory));
    if (!retry)
        co_return;
    m_status = Status::uploading;
    emit changed();
    const auto recording = co_await retry->wait(stop);
    showOutcome(recording ? Result<QString>{recording->shareUrl} : recording.error());
}

} // namespace tolva
