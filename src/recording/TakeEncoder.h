#pragma once

#include "platform/AudioCapture.h"
#include "platform/ScreenCaptureStream.h"
#include "recording/Posters.h"
#include "recording/RecordingSettings.h"
#include "recording/RecordingSink.h"
#include "recording/TakeTimeline.h"

namespace tolva {

class MediaPlugin;

/// The half of a `SegmentingRecorder` that runs on the recorder's thread: from captured pictures and sound to the
/// sink's segments.
class TakeEncoder {
public:
    using Moment = TakeTimeline::Moment;

    static constexpr AudioFormat audioFormat{.sampleRate = 48'000, .channels = 2};

    /// Each is called at most once.
    struct Listener {
        std::function<void(Posters)> onPosters;
        std::function<void(Error)> onFailure;
    };

    /// Without a `plugin`, `open` loads the media plug-in.
    TakeEncoder(std::shared_ptr<RecordingSink> sink, Listener listener, MediaPlugin* plugin = nullptr)
        : m_sink(std::move(sink)), m_listener(std::move(listener)), m_plugin(plugin) {}

    Result<> open(const RecordingSettings& settings, QSize outputSize);

    void handleVideo(const ScreenFrame& frame);
    void handleAudio(const AudioChunk& chunk);
    /// Repeats the last picture when there was none for a second, so that segments keep coming from a still screen.
    void beat(Moment now);
    void setPaused(bool isPaused, Moment now);
    /// Only a take's first failure counts. What was captured until then is still written by `finish`.
    void fail(const Error& error);

    /// Gives the duration in seconds, which is 0 when the writer or the sink failed.
    double finish(Moment now);
    /// Frees the encoders and hands the sink back.
    std::shared_ptr<RecordingSink> close();

private:
    bool isWriting() const { return m_writer && m_timeline && !m_isBroken; }
    void check(const Result<>& written);
    void handleSegment(QByteArray data, std::optional<double> seconds);
    void logAudioStats() const;

    std::shared_ptr<RecordingSink> m_sink;
    Listener m_listener;
    MediaPlugin* m_plugin;
    RecordingSettings::AudioSource m_audioSource = RecordingSettings::AudioSource::none;
    QSize m_outputSize;
    std::unique_ptr<SegmentWriter> m_writer;
    std::optional<TakeTimeline> m_timeline; ///< From the first frame on.
    SegmentWriter::Time m_lastVideoTime{};
    int m_segmentIndex = 0;
    bool m_hasFailed = false;
    bool m_isBroken = false; ///< Nothing more can be written.
    int m_audioBuffersSeen = 0;
    int m_audioBuffersAppended = 0;
    float m_audioPeak = 0;
};

} // namespace tolva
