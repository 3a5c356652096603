#include "media/VideoEncoder.h"

#include <array>

namespace tolva {
namespace {

using namespace ffmpeg;

// Both are tuned for no latency: an encoder that looks ahead delivers nothing while the screen is still. Constant
// quality under a ceiling keeps still text sharper than an average bit rate does. Key frames come only when asked for.
Options optionsFor(VideoCodec codec) {
    if (codec == VideoCodec::hevc)
        return {{"preset", "ultrafast"},
                {"tune", "zerolatency"},
                {"crf", "23"},
                {"forced-idr", "1"},
                {"x265-params", "open-gop=0:frame-threads=1:keyint=-1:scenecut=0:info=0:log-level=none"}};
    return {{"preset", "veryfast"}, {"tune", "zerolatency"}, {"crf", "23"},
            {"forced-idr", "1"},    {"profile", "high"},     {"x264-params", "keyint=infinite:scenecut=0"}};
}

Owned<SwsContext> makeScaler(QSize from, const AVFrame& to) {
    Owned<SwsContext> scaler{sws_getContext(from.width(), from.height(), AV_PIX_FMT_0RGB32, to.width, to.height,
                                            AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr)};
    if (scaler) {
        constexpr int fullRange = 1, videoRange = 0, unchanged = 1 << 16;
        const int* matrix = sws_getCoefficients(SWS_CS_ITU709);
        sws_setColorspaceDetails(scaler.get(), matrix, fullRange, matrix, videoRange, 0, unchanged, unchanged);
    }
    return scaler;
}

} // namespace

Result<> VideoEncoder::open(const SegmentWriter::Format& format) {
    const char* name = format.codec == VideoCodec::hevc ? "libx265" : "libx264";
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (!codec)
        return Error{QString{"FFmpeg has no %1 encoder"}.arg(name)};

    m_encoder.reset(avcodec_alloc_context3(codec));
    m_encoder->width = format.size.width();
    m_encoder->height = format.size.height();
    m_encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    m_encoder->color_primaries = AVCOL_PRI_BT709;
    m_encoder->color_trc = AVCOL_TRC_BT709;
    m_encoder->colorspace = AVCOL_SPC_BT709;
    m_encoder->color_range = AVCOL_RANGE_MPEG;
    m_encoder->time_base = {1, format.frameRate};
    m_encoder->framerate = {format.frameRate, 1};
    m_encoder->bit_rate = 0;
    m_encoder->rc_max_rate = format.videoBitrate;
    m_encoder->rc_buffer_size = 2 * format.videoBitrate;
    m_encoder->max_b_frames = 0;
    m_encoder->thread_count = 0;
    m_encoder->thread_type = FF_THREAD_SLICE; // Threads that take a frame each would hold frames back.
    m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (auto opened = check(avcodec_open2(m_encoder.get(), codec, optionsFor(format.codec).get())); !opened)
        return opened;

    m_frame.reset(av_frame_alloc());
    m_frame->format = m_encoder->pix_fmt;
    m_frame->width = m_encoder->width;
    m_frame->height = m_encoder->height;
    return check(av_frame_get_buffer(m_frame.get(), 0));
}

Result<> VideoEncoder::setPicture(const QImage& picture) {
    if (std::exchange(m_pictureSize, picture.size()) != picture.size())
        m_scaler = makeScaler(picture.size(), *m_frame);
    if (!m_scaler)
        return Error{"The picture cannot be scaled"};
    if (auto writable = check(av_frame_make_writable(m_frame.get())); !writable)
        return writable;

    const std::array<const uint8_t*, 4> planes{picture.constBits()};
    const std::array<int, 4> strides{static_cast<int>(picture.bytesPerLine())};
    return check(sws_scale(m_scaler.get(), planes.data(), strides.data(), 0, picture.height(), m_frame->data,
                           m_frame->linesize));
}

Result<> VideoEncoder::encode(int64_t time, bool isKeyFrame, const PacketHandler& handler) {
    m_frame->pts = time;
    m_frame->pict_type = isKeyFrame ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    return ffmpeg::encode(*m_encoder, m_frame.get(), handler);
}

} // namespace tolva
