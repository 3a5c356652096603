#include "media/FFmpeg.h"

#include <array>

namespace tolva::ffmpeg {

Options::Options(std::initializer_list<std::pair<const char*, const char*>> options) {
    for (const auto& [name, value] : options)
        av_dict_set(&m_dictionary, name, value, 0);
}

Result<> check(int status) {
    if (status >= 0)
        return {};
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    return Error{QString::fromUtf8(av_make_error_string(text.data(), text.size(), status))};
}

Result<Owned<AVFormatContext>> makeMuxer(const char* name) {
    AVFormatContext* muxer = nullptr;
    if (const auto made = check(avformat_alloc_output_context2(&muxer, nullptr, name, nullptr)); !made)
        return made.error();
    return Owned<AVFormatContext>{muxer};
}

Result<AVStream*> addStream(AVFormatContext& muxer, const AVCodecContext& encoder) {
    AVStream* stream = avformat_new_stream(&muxer, nullptr);
    const int status = stream ? avcodec_parameters_from_context(stream->codecpar, &encoder) : AVERROR(ENOMEM);
    if (const auto added = check(status); !added)
        return added.error();
    stream->time_base = encoder.time_base;
    return stream;
}

Result<> writePacket(AVFormatContext& muxer, const AVStream& stream, AVPacket& packet, AVRational timeBase) {
    packet.stream_index = stream.index;
    av_packet_rescale_ts(&packet, timeBase, stream.time_base);
    return check(av_write_frame(&muxer, &packet));
}

Result<> encode(AVCodecContext& encoder, const AVFrame* frame, const PacketHandler& handler) {
    int status = avcodec_send_frame(&encoder, frame);
    while (status >= 0) {
        Owned<AVPacket> packet{av_packet_alloc()};
        status = avcodec_receive_packet(&encoder, packet.get());
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return {};
        if (auto handled = status < 0 ? check(status) : handler(std::move(packet)); !handled)
            return handled;
    }
    return check(status);
}

} // namespace tolva::ffmpeg
