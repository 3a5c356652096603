#include "media/AudioTrack.h"

#include <algorithm>
#include <cmath>

namespace tolva {

using namespace ffmpeg;

Result<> AudioTrack::open(int bitrate) {
    const AVCodec* codec = avcodec_find_encoder_by_name("aac");
    if (!codec)
        return Error{"FFmpeg has no AAC encoder"};
    m_encoder.reset(avcodec_alloc_context3(codec));
    m_encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    m_encoder->sample_rate = m_format.sampleRate;
    av_channel_layout_default(&m_encoder->ch_layout, m_format.channels);
    m_encoder->bit_rate = bitrate;
    m_encoder->time_base = {1, m_format.sampleRate};
    m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (auto opened = check(avcodec_open2(m_encoder.get(), codec, Options{{"aac_coder", "fast"}}.get())); !opened)
        return opened;

    const auto stream = addStream(m_muxer, *m_encoder);
    if (!stream)
        return stream.error();
    m_stream = *stream;
    return {};
}

Result<> AudioTrack::append(std::span<const float> samples) {
    const auto block = static_cast<size_t>(m_encoder->frame_size * m_format.channels);
    while (!samples.empty()) {
        const auto piece = samples.first(std::min(samples.size(), block - m_waiting.size()));
        samples = samples.subspan(piece.size());
        m_waiting.insert(m_waiting.end(), piece.begin(), piece.end());
        if (m_waiting.size() < block)
            break;
        if (auto encoded = encodeWaiting(m_encoder->frame_size); !encoded)
            return encoded;
    }
    return {};
}

Result<> AudioTrack::padTo(int64_t wanted) {
    Result<> outcome;
    while (outcome && frameCount() < wanted) {
        const int64_t frames = std::min<int64_t>(wanted - frameCount(), m_encoder->frame_size);
        outcome = append(std::vector<float>(static_cast<size_t>(frames * m_format.channels)));
    }
    return outcome;
}

Result<> AudioTrack::finish() {
    // A track without a single sample makes a file that cannot be read.
    Result<> outcome = padTo(1);
    if (outcome && !m_waiting.empty())
        outcome = encodeWaiting(static_cast<int>(frameCount() - m_encodedFrames));
    return outcome ? encode(nullptr) : outcome;
}

Result<> AudioTrack::encodeWaiting(int frames) {
    const Owned<AVFrame> frame{av_frame_alloc()};
    frame->format = m_encoder->sample_fmt;
    frame->nb_samples = frames;
    frame->pts = m_encodedFrames;
    av_channel_layout_default(&frame->ch_layout, m_format.channels);
    if (auto allocated = check(av_frame_get_buffer(frame.get(), 0)); !allocated)
        return allocated;

    for (int channel = 0; channel < m_format.channels; ++channel) {
        auto* plane = reinterpret_cast<float*>(frame->data[channel]);
        for (int index = 0; index < frames; ++index) {
            const float sample = m_waiting[static_cast<size_t>(index * m_format.channels + channel)];
            // The encoder would give up for good, and near a float's limits it refuses sound and loses its times.
            // Beyond full scale, sound is clipped where it is played anyway.
            plane[index] = std::isfinite(sample) ? std::clamp(sample, -1.0F, 1.0F) : 0;
        }
    }
    m_waiting.clear();
    m_encodedFrames += frames;
    return encode(frame.get());
}

Result<> AudioTrack::encode(const AVFrame* frame) {
    return ffmpeg::encode(*m_encoder, frame, [this](Owned<AVPacket> packet) {
        return writePacket(m_muxer, *m_stream, *packet, m_encoder->time_base);
    });
}

} // namespace tolva
