#pragma once

#include "recording/SegmentingRecorder.h"
#include "recording/TakeClock.h"
#include "recording/upload/RemoteHLSSink.h"

namespace tolva {

/// One take: its folder, its recorder, its remote recording and its link on the clipboard. It ends by `finish` or
/// `discard` once it has started, and by `withdraw` otherwise. Destroyed before that, it leaves what it has written.
class RecordingTake : public QObject {
    Q_OBJECT

public:
    /// Asks the gateway for the remote recording at once. The link is copied as soon as that answers.
    RecordingTake(RecordingClient& client, RecordingRegion region);
    ~RecordingTake() override;

    const RecordingRegion& region() const { return m_region; }
    /// Empty until the take has started.
    QString directory() const { return m_sink ? m_sink->local().directory() : QString{}; }
    LocalHLSSink::Stats stats() const { return m_sink ? m_sink->local().currentStats() : LocalHLSSink::Stats{}; }
    std::chrono::milliseconds elapsed() const { return m_clock.elapsed(); }
    bool isPaused() const { return m_isPaused; }
    /// A small picture of the first frame, once there is one.
    const QImage& poster() const { return m_poster; }
    /// The remote recording, once the gateway has made it.
    const std::optional<QString>& recordingID() const { return m_recordingID; }

    /// Returns once the capture runs.
    Task<Result<>> start(std::stop_token stop);
    void setPaused(bool isPaused);
    /// The windows of this application that are in the picture. May precede `start`.
    void setIncludedWindows(const QList<WId>& windows);

    /// Completes the folder and the upload, and gives the share link. After a failure the link is off the clipboard.
    Task<Result<QString>> finish(std::stop_token stop);
    /// Returns once the link and the folder are gone. To have the gateway told, await `withdraw` next.
    Task<> discard(std::stop_token stop);
    /// Takes the link back, and returns once the gateway knows that the recording will not come.
    Task<> withdraw(std::stop_token stop);
    /// Where no event loop may run any more: ends the capture, and blocks until the folder has the last segment and
    /// the end of its playlist, or the time is up.
    void completeFolder(std::chrono::milliseconds patience);

signals:
    /// The time has moved on, or the take was paused or resumed.
    void changed();
    /// Nothing more can be recorded. The owner is to `finish` the take.
    void failed();
    /// The recorded display has moved on the desktop by so much.
    void displayMoved(QPoint offset);
    /// The gateway has made the remote recording, which `recordingID` tells from now on.
    void minted(const QString& recordingID);

private:
    Task<> mint(std::stop_token stop);
    Task<> makeThumbnail(QByteArray poster, std::stop_token stop);
    Task<> stopRecorder(std::stop_token stop);
    Task<> takeLinkBack(std::stop_token stop);
    void setClockRunning(bool isRunning);

    RecordingClient& m_client;
    const RecordingRegion m_region;
    const Mint m_mint;
    std::optional<QString> m_recordingID;
    std::optional<QString> m_shareLink;
    bool m_isLinkWanted = true;
    std::shared_ptr<RemoteHLSSink> m_sink;
    std::unique_ptr<SegmentingRecorder> m_recorder;
    QList<WId> m_includedWindows;
    QImage m_poster;
    bool m_isPaused = false;
    TakeClock m_clock;
    QTimer m_ticker;
    TaskScope m_tasks;
};

} // namespace tolva
