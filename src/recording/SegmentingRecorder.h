#pragma once

#include "core/Async.h"
#include "recording/Posters.h"
#include "recording/RecordingSettings.h"
#include "recording/RecordingSink.h"
#include "screenshots/selector/RecordingRegion.h"

#include <qwindowdefs.h>

namespace tolva {

class AudioCapture;
class ScreenCaptureStream;
class TakeEncoder;

/// The media engine of one take: captures a region and its sound, and hands the encoded segments to a sink while it
/// runs. The region stays on its display wherever the desktop moves that; a display that changes its size or goes away
/// fails the take. It is used once. Destroying it without `stop` abandons the take: the sink gets no finish.
class SegmentingRecorder : public QObject {
    Q_OBJECT

public:
    SegmentingRecorder(RecordingSettings settings, std::shared_ptr<RecordingSink> sink);
    ~SegmentingRecorder() override;

    /// Loads the encoders in the background, so that a `start` that follows soon is quick.
    static void prewarm();

    /// Returns once the capture runs. No region means the whole primary display. When the audio source cannot be
    /// opened, or is lost later, the take goes on without sound. A failed start tells the sink nothing.
    Task<Result<>> start(std::optional<RecordingRegion> region, std::stop_token stop);

    /// The recording closes up over its pauses.
    void setPaused(bool isPaused);

    /// The windows of this application (`QWidget::winId()`) that are in the picture; all its others are left out. May
    /// precede `start`, so that they are in the first frame.
    void setIncludedWindows(const QList<WId>& windows);

    /// Writes the last segment, finishes the sink and gives the duration in seconds. Called once, after `start` has
    /// returned, and after `failed` too.
    Task<double> stop(std::stop_token stop);

signals:
    /// Emitted once, before `stop` returns, unless there was no frame.
    void postersMade(const tolva::Posters& posters);
    /// The region's display has moved on the desktop by so much, and the capture with it. What stands on the display
    /// is to follow this, rather than Qt's screens, which may learn of the move much later.
    void displayMoved(QPoint offset);
    /// The first failure of the screen, the encoder or the sink, of which the sink has been told. The owner
    /// is to `stop` the take. Never emitted before `start` has returned, or once `stop` was called.
    void failed(const tolva::Error& error);

private:
    enum class State { created, capturing, stopping };

    Task<> startAudio(std::stop_token stop);
    Task<Result<>> startVideo(std::stop_token stop);
    void watchDisplays();
    void followDisplay();
    Task<> moveCapture(std::stop_token stop);
    void handleStreamFailure(const Error& error);
    void endCapture();

    RecordingSettings m_settings;
    std::shared_ptr<TakeEncoder> m_encoder;
    std::unique_ptr<AudioCapture> m_audio;
    std::unique_ptr<ScreenCaptureStream> m_stream;
    RecordingRegion m_region;
    QRect m_area; ///< Where the region's display shows it now, in device pixels of the whole desktop.
    QList<WId> m_includedWindows;
    bool m_isPaused = false;
    QTimer m_heartbeat;
    State m_state = State::created;
    std::optional<Error> m_streamFailure;
    TaskScope m_moves;
};

} // namespace tolva
