#pragma once

#include "media/FFmpeg.h"
#include "platform/AudioFormat.h"

#include <span>
#include <vector>

namespace tolva {

/// Encodes an unbroken run of sound as AAC into a stream of a muxer.
class AudioTrack {
public:
    AudioTrack(AVFormatContext& muxer, AudioFormat format) : m_muxer(muxer), m_format(format) {}

    /// Adds the stream. To be called before the muxer writes its header.
    Result<> open(int bitrate);

    Result<> append(std::span<const float> samples);
    /// Appends silence until the track has that many frames.
    Result<> padTo(int64_t frameCount);
    Result<> finish();

    AudioFormat format() const { return m_format; }
    int64_t frameCount() const { return m_encodedFrames + std::ssize(m_waiting) / m_format.channels; }

private:
    Result<> encodeWaiting(int frameCount);
    Result<> encode(const AVFrame* frame);

    AVFormatContext& m_muxer;
    AudioFormat m_format;
    ffmpeg::Owned<AVCodecContext> m_encoder;
    AVStream* m_stream = nullptr;
    std::vector<float> m_waiting; ///< The encoder takes whole blocks only.
    int64_t m_encodedFrames = 0;
};

} // namespace tolva
