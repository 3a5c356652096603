#pragma once

#include "media/AudioTrack.h"
#include "media/VideoEncoder.h"

namespace tolva {

/// Makes HLS segments in memory. Pictures lie on the grid of the frame rate, with gaps where nothing changed.
class FragmentedMP4Writer final : public SegmentWriter {
public:
    FragmentedMP4Writer(const Format& format, Output output) : m_format(format), m_output(std::move(output)) {}
    ~FragmentedMP4Writer() override;

    Result<> open();

    Result<> appendVideo(const QImage& picture, Time time) override;
    Result<> repeatVideo(Time time) override;
    Result<> appendAudio(std::span<const float> samples, Time time) override;
    Result<double> finish(Time end) override;

private:
    /// A place on the grid of the frame rate.
    using Tick = int64_t;

    Tick tickAt(Time time) const;
    Time timeOf(Tick tick) const;

    Result<> openTracks();
    /// Puts the current picture in those free places before `tick` that must not stay empty.
    Result<> fillBefore(Tick tick);
    Result<> showAt(Tick tick);
    Result<> encodeVideo(Tick tick, bool isKeyFrame);
    Result<> receiveVideo(ffmpeg::Owned<AVPacket> packet);
    Result<> writeHeldPacket(Tick end);
    Result<> padAudioTo(Time time);
    Result<> endSegment(Tick end);
    Result<> flush(std::optional<double> seconds);

    Format m_format;
    Output m_output;
    QByteArray m_bytes;
    ffmpeg::Owned<AVFormatContext> m_muxer;
    VideoEncoder m_video;
    AVStream* m_videoStream = nullptr;
    std::optional<AudioTrack> m_audio;
    ffmpeg::Owned<AVPacket> m_heldPacket; ///< Its duration is known only when the next one comes.
    Tick m_lastTick = -1;
    bool m_isPictureWaiting = false; ///< Its place was taken. It gets the next, unless a newer picture wants that.
    Tick m_nextKeyFrame = 0;
    Tick m_segmentStart = 0;
};

} // namespace tolva
