#pragma once

#include "core/Result.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <functional>
#include <memory>

/// FFmpeg's objects with owners, and its statuses as results.
namespace tolva::ffmpeg {

struct Free {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
    /// Of a muxer: an input has to be closed instead.
    void operator()(AVFormatContext* muxer) const { avformat_free_context(muxer); }
};

template <class T>
using Owned = std::unique_ptr<T, Free>;

/// Named options for a codec, a muxer or a device.
class Options {
public:
    Options(std::initializer_list<std::pair<const char*, const char*>> options);
    ~Options() { av_dict_free(&m_dictionary); }
    Q_DISABLE_COPY_MOVE(Options)

    AVDictionary** get() { return &m_dictionary; }

private:
    AVDictionary* m_dictionary = nullptr;
};

/// A negative status is a failure.
Result<> check(int status);

Result<Owned<AVFormatContext>> makeMuxer(const char* name);
/// Adds a stream for what an open encoder makes.
Result<AVStream*> addStream(AVFormatContext& muxer, const AVCodecContext& encoder);
/// The packet's times are in `timeBase`.
Result<> writePacket(AVFormatContext& muxer, const AVStream& stream, AVPacket& packet, AVRational timeBase);

using PacketHandler = std::function<Result<>(Owned<AVPacket>)>;
/// Hands the encoder a frame, or null for the end, and passes on the packets that are ready.
Result<> encode(AVCodecContext& encoder, const AVFrame* frame, const PacketHandler& handler);

} // namespace tolva::ffmpeg
