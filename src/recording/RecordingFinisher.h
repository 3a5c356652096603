#pragma once

#include "core/Async.h"
#include "recording/RecordingPreviewModel.h"

namespace tolva {

class CaptureCardStack;
class PendingUploadRetrier;
class PendingUploadStore;
class RecordingAnnouncer;
class RecordingPreviewPanel;
class RecordingTake;

/// Sees a stopped take through: shows its card while the upload completes, then announces it or keeps it for a retry.
class RecordingFinisher {
public:
    RecordingFinisher(CaptureCardStack& cards, const RecordingAnnouncer& announcer, PendingUploadStore& pendingUploads,
                      PendingUploadRetrier& retrier);
    ~RecordingFinisher();

    /// One take at a time. Its card stays until this returns, and for as long afterwards as the user wants.
    Task<> finish(RecordingTake* take, std::stop_token stop);
    /// Closes the card of a take that is finished.
    void dismissCard();
    /// Lists a take that will not be finished for a retry, unless it is listed already.
    void keepForRetry(const RecordingTake& take);

private:
    void presentCard(const RecordingTake& take);
    /// A retry goes on with the remote recording, if there is one.
    void keep(const RecordingPreviewModel::Recording& recording, const Error& reason,
              const std::optional<QString>& recordingID);

    CaptureCardStack& m_cards;
    const RecordingAnnouncer& m_announcer;
    PendingUploadStore& m_pendingUploads;
    PendingUploadRetrier& m_retrier;
    std::unique_ptr<RecordingPreviewPanel> m_card;
};

} // namespace tolva
