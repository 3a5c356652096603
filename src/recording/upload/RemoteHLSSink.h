#pragma once

#include "core/OperationQueue.h"
#include "gateway/RecordingClient.h"
#include "recording/LocalHLSSink.h"
#include "recording/upload/FileUpload.h"

namespace tolva {

/// The gateway's answer to the request for a new remote recording.
using Mint = Completion<GatewayResult<TolvaRecording>>;

/// Stores a take in its folder and uploads each file from there while the take runs, one request at a time. Only names
/// wait in memory, however far the gateway falls behind.
///
/// It must be held by a `shared_ptr`. All but the calls of `RecordingSink` belong to the main thread.
class RemoteHLSSink final : public RecordingSink, public std::enable_shared_from_this<RemoteHLSSink> {
public:
    RemoteHLSSink(std::unique_ptr<LocalHLSSink> local, RecordingUploadClient& client, Mint mint);

    Result<> write(const RecordingSegment& segment) override;
    void writePosters(const Posters& posters) override;
    void finish(double duration) override;
    void fail(const Error& error) override;

    const LocalHLSSink& local() const { return *m_local; }
    /// The folder has its final playlist and summary. May be asked on any thread.
    bool isFolderComplete() const { return m_isFolderComplete; }
    /// No further file is uploaded, and the finish fails the remote recording.
    void markDiscarded() { m_isDiscarded = true; }
    /// Waits for the finish and all uploads before it. Succeeds when the gateway has the whole recording.
    Task<Result<>> waitForCompletion(std::stop_token stop) const;
    /// Ends the use of the client for good. The recorder may hold on to the sink for longer than the client lives.
    void close() { m_steps.reset(); }

private:
    using Step = std::function<Task<>(std::stop_token)>;

    /// May be called from any thread.
    void enqueue(Step step);
    Task<> uploadAll(QStringList names, int attempts, std::stop_token stop);
    /// The segment of that index (0 is the initialisation segment), then the playlist up to it.
    Task<> uploadLive(int index, std::stop_token stop);
    void note(const QString& name, UploadOutcome outcome);
    /// Reads the file from the folder unless it is given.
    Task<UploadOutcome> upload(QString name, int attempts, std::optional<QByteArray> data, std::stop_token stop);
    Task<> complete(double duration, std::stop_token stop);
    Task<Result<>> finishUpload(double duration, std::stop_token stop);
    Task<> sweepUnconfirmed(std::stop_token stop);
    std::optional<Error> obstacleToFinishing() const;
    Task<> failRemote(std::stop_token stop);

    const std::unique_ptr<LocalHLSSink> m_local;
    RecordingUploadClient& m_client;
    const Mint m_mint;
    const Completion<Result<>> m_completion;
    bool m_isDiscarded = false;
    std::atomic_bool m_isFolderComplete = false;
    /// A file ran out of attempts after the take had ended. The user is waiting, so those behind it are not tried.
    bool m_isSkipping = false;
    /// How many segments from the initialisation segment on have all arrived during the take.
    int m_arrivedInOrder = 0;
    /// The files whose last upload failed or was skipped, in that order.
    QStringList m_unconfirmed;
    std::optional<OperationQueue> m_steps{std::in_place};
};

} // namespace tolva
