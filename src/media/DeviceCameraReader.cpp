#include "media/DeviceCameraReader.h"

extern "C" {
#include <libavdevice/avdevice.h>
}

#include <QFile>

#include <array>

namespace tolva {
namespace {

using namespace ffmpeg;

/// Enough for the bubble, and small enough for any camera's full frame rate. A driver picks the nearest size it has.
constexpr const char* wantedSize = "640x480";
/// swscale works on several pixels at a time, past the end of a row too.
constexpr int rowAlignment = 64;

CameraError cameraError(int status) {
    const QString reason = check(status).error().description();
    switch (status) {
    case AVERROR(EACCES):
    case AVERROR(EPERM): return {CameraError::Kind::accessDenied, reason};
    case AVERROR(EBUSY): return {CameraError::Kind::failed, "The camera is in use by another app."};
    default: return {CameraError::Kind::failed, reason};
    }
}

} // namespace

Result<void, CameraError> DeviceCameraReader::open(const CameraDevice& device) {
    int status = openInput(device);
    if (status >= 0)
        status = openDecoder();
    if (status < 0)
        return cameraError(status);
    return {};
}

int DeviceCameraReader::openInput(const CameraDevice& device) {
    avdevice_register_all();
    const AVInputFormat* driver = av_find_input_format(device.driver.toUtf8().constData());
    if (!driver)
        return AVERROR_DEMUXER_NOT_FOUND;
    return avformat_open_input(&m_input, QFile::encodeName(device.address).constData(), driver,
                               Options{{"video_size", wantedSize}}.get());
}

int DeviceCameraReader::openDecoder() {
    const AVCodec* codec = nullptr;
    m_streamIndex = av_find_best_stream(m_input, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (m_streamIndex < 0)
        return m_streamIndex;
    m_decoder.reset(avcodec_alloc_context3(codec));
    const int status = avcodec_parameters_to_context(m_decoder.get(), m_input->streams[m_streamIndex]->codecpar);
    return status < 0 ? status : avcodec_open2(m_decoder.get(), codec, nullptr);
}

Result<QImage> DeviceCameraReader::read() {
    const Owned<AVFrame> frame{av_frame_alloc()};
    while (avcodec_receive_frame(m_decoder.get(), frame.get()) < 0) {
        const Owned<AVPacket> packet{av_packet_alloc()};
        if (const auto arrived = check(av_read_frame(m_input, packet.get())); !arrived)
            return arrived.error();
        // Cameras send a broken picture now and then; one that the decoder refuses is passed over.
        if (packet->stream_index == m_streamIndex && packet->size > 0)
            avcodec_send_packet(m_decoder.get(), packet.get());
    }
    return convert(*frame);
}

Result<QImage> DeviceCameraReader::convert(const AVFrame& frame) {
    m_converter.reset(sws_getCachedContext(m_converter.release(), frame.width, frame.height,
                                           static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                                           AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
    QImage padded{FFALIGN(frame.width, rowAlignment), frame.height, QImage::Format_RGB32};
    if (!m_converter || padded.isNull())
        return Error{"The camera's pictures cannot be read."};
    const std::array<uint8_t*, 4> planes{padded.bits()};
    const std::array<int, 4> strides{static_cast<int>(padded.bytesPerLine())};
    sws_scale(m_converter.get(), frame.data, frame.linesize, 0, frame.height, planes.data(), strides.data());
    return padded.width() == frame.width ? padded : padded.copy(0, 0, frame.width, frame.height);
}

} // namespace tolva
