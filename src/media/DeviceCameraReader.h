#pragma once

#include "media/FFmpeg.h"
#include "platform/media/CameraReader.h"

namespace tolva {

/// Reads a camera through one of FFmpeg's input devices.
class DeviceCameraReader final : public CameraReader {
public:
    ~DeviceCameraReader() override { avformat_close_input(&m_input); }

    Result<void, CameraError> open(const CameraDevice& device);

    Result<QImage> read() override;

private:
    int openInput(const CameraDevice& device);
    int openDecoder();
    Result<QImage> convert(const AVFrame& frame);

    AVFormatContext* m_input = nullptr;
    int m_streamIndex = 0;
    ffmpeg::Owned<AVCodecContext> m_decoder;
    ffmpeg::Owned<SwsContext> m_converter;
};

} // namespace tolva
