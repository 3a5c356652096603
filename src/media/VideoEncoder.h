#pragma once

#include "media/FFmpeg.h"
#include "platform/media/SegmentWriter.h"

namespace tolva {

/// Turns screen pictures into H.264 or HEVC packets: one for each, at once and in order. Times count frames.
class VideoEncoder {
public:
    Result<> open(const SegmentWriter::Format& format);
    const AVCodecContext& context() const { return *m_encoder; }

    /// Scales and converts the picture that `encode` encodes from now on.
    Result<> setPicture(const QImage& picture);
    Result<> encode(int64_t time, bool isKeyFrame, const ffmpeg::PacketHandler& handler);
    Result<> finish(const ffmpeg::PacketHandler& handler) { return ffmpeg::encode(*m_encoder, nullptr, handler); }

private:
    ffmpeg::Owned<AVCodecContext> m_encoder;
    ffmpeg::Owned<AVFrame> m_frame;
    ffmpeg::Owned<SwsContext> m_scaler;
    QSize m_pictureSize;
};

} // namespace tolva
