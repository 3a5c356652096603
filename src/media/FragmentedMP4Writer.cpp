#include "media/FragmentedMP4Writer.h"

namespace tolva {
namespace {

using namespace ffmpeg;
using namespace std::chrono_literals;

constexpr int ioBufferSize = 64 * 1024;

/// Readers take the frame rate from the first frames, so these come without gaps even from a still screen.
constexpr int openingFrames = 5;

/// How far the sound may stray from its times before it is put right, which can be heard.
constexpr auto audioTolerance = 40ms;
/// Sound that is this far behind the picture is not coming, and a player would wait for it.
constexpr auto audioOverdue = 1s;

/// The constness of the data differs between FFmpeg's versions.
constexpr auto appendToBytes = [](void* bytes, auto* data, int size) {
    static_cast<QByteArray*>(bytes)->append(reinterpret_cast<const char*>(data), size);
    return size;
};

} // namespace

FragmentedMP4Writer::~FragmentedMP4Writer() {
    if (m_muxer && m_muxer->pb) {
        av_freep(&m_muxer->pb->buffer);
        avio_context_free(&m_muxer->pb);
    }
}

Result<> FragmentedMP4Writer::open() {
    auto muxer = makeMuxer("mp4");
    if (!muxer)
        return muxer.error();
    m_muxer = *std::move(muxer);
    m_muxer->pb = avio_alloc_context(static_cast<uint8_t*>(av_malloc(ioBufferSize)), ioBufferSize, true, &m_bytes,
                                     nullptr, appendToBytes, nullptr);
    m_muxer->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (auto opened = openTracks(); !opened)
        return opened;
    Options options{{"movflags", "frag_custom+delay_moov+default_base_moof+skip_trailer"}};
    return check(avformat_write_header(m_muxer.get(), options.get()));
}

Result<> FragmentedMP4Writer::openTracks() {
    if (auto opened = m_video.open(m_format); !opened)
        return opened;
    const auto stream = addStream(*m_muxer, m_video.context());
    if (!stream)
        return stream.error();
    m_videoStream = *stream;
    if (m_format.codec == VideoCodec::hevc) // The only form of HEVC that every HLS player takes.
        m_videoStream->codecpar->codec_tag = MKTAG('h', 'v', 'c', '1');
    return m_format.audio ? m_audio.emplace(*m_muxer, *m_format.audio).open(m_format.audioBitrate) : Result<>{};
}

Result<> FragmentedMP4Writer::appendVideo(const QImage& picture, Time time) {
    Result<> outcome = fillBefore(tickAt(time));
    if (outcome)
        outcome = m_video.setPicture(picture);
    m_isPictureWaiting = true;
    return outcome ? showAt(tickAt(time)) : outcome;
}

Result<> FragmentedMP4Writer::repeatVideo(Time time) {
    const Result<> filled = fillBefore(tickAt(time));
    return filled ? showAt(tickAt(time)) : filled;
}

Result<> FragmentedMP4Writer::fillBefore(Tick tick) {
    Result<> outcome;
    while (outcome && m_lastTick + 1 < tick && (m_isPictureWaiting || m_lastTick < openingFrames))
        outcome = encodeVideo(m_lastTick + 1, false);
    return outcome;
}

Result<> FragmentedMP4Writer::showAt(Tick tick) {
    if (tick <= m_lastTick)
        return {};
    const bool beginsSegment = tick >= m_nextKeyFrame;
    if (beginsSegment) {
        const Tick interval = std::max<Tick>(tickAt(m_format.segmentInterval), 1);
        m_nextKeyFrame = (tick / interval + 1) * interval;
    }
    return encodeVideo(tick, beginsSegment);
}

Result<> FragmentedMP4Writer::appendAudio(std::span<const float> samples, Time time) {
    if (!m_audio)
        return {};
    const AudioFormat format = m_audio->format();
    const int64_t gap = format.framesIn(time) - m_audio->frameCount();
    if (m_audio->frameCount() == 0 || std::abs(gap) > format.framesIn(audioTolerance)) {
        if (gap < 0)
            samples = samples.subspan(std::min(samples.size(), static_cast<size_t>(-gap * format.channels)));
        else if (auto padded = padAudioTo(time); !padded)
            return padded;
    }
    return m_audio->append(samples);
}

Result<double> FragmentedMP4Writer::finish(Time endTime) {
    const Tick end = std::max(tickAt(endTime), m_lastTick + (m_isPictureWaiting ? 2 : 1));
    Result<> outcome = fillBefore(end);
    // Some players end with the start of the last frame, however long that lasts.
    if (outcome && end - 1 > m_lastTick)
        outcome = encodeVideo(end - 1, false);
    if (outcome)
        outcome = m_video.finish(std::bind_front(&FragmentedMP4Writer::receiveVideo, this));
    if (outcome)
        outcome = writeHeldPacket(end);
    if (outcome)
        outcome = padAudioTo(timeOf(end));
    if (outcome && m_audio)
        outcome = m_audio->finish();
    if (outcome)
        outcome = endSegment(end);
    if (!outcome)
        return outcome.error();
    return static_cast<double>(end) / m_format.frameRate;
}

FragmentedMP4Writer::Tick FragmentedMP4Writer::tickAt(Time time) const {
    return av_rescale(time.count(), m_format.frameRate, Time::period::den);
}

SegmentWriter::Time FragmentedMP4Writer::timeOf(Tick tick) const {
    return Time{av_rescale(tick, Time::period::den, m_format.frameRate)};
}

Result<> FragmentedMP4Writer::encodeVideo(Tick tick, bool isKeyFrame) {
    m_lastTick = tick;
    m_isPictureWaiting = false;
    return m_video.encode(tick, isKeyFrame, std::bind_front(&FragmentedMP4Writer::receiveVideo, this));
}

Result<> FragmentedMP4Writer::receiveVideo(Owned<AVPacket> packet) {
    const Tick tick = packet->pts;
    const bool endsSegment = m_heldPacket && (packet->flags & AV_PKT_FLAG_KEY);
    Result<> outcome = writeHeldPacket(tick);
    m_heldPacket = std::move(packet);
    if (outcome && endsSegment)
        outcome = padAudioTo(timeOf(tick) - audioOverdue);
    return outcome && endsSegment ? endSegment(tick) : outcome;
}

Result<> FragmentedMP4Writer::writeHeldPacket(Tick end) {
    const Owned<AVPacket> packet = std::move(m_heldPacket);
    if (!packet)
        return {};
    packet->dts = packet->pts;
    packet->duration = end - packet->pts;
    return writePacket(*m_muxer, *m_videoStream, *packet, m_video.context().time_base);
}

Result<> FragmentedMP4Writer::padAudioTo(Time time) {
    return m_audio ? m_audio->padTo(m_audio->format().framesIn(time)) : Result<>{};
}

Result<> FragmentedMP4Writer::endSegment(Tick end) {
    // The muxer's first flush gives only the header, which it holds back until it has seen the tracks' first packets.
    const Tick start = std::exchange(m_segmentStart, end);
    const Result<> header = start == 0 ? flush(std::nullopt) : Result<>{};
    return header ? flush(static_cast<double>(end - start) / m_format.frameRate) : header;
}

Result<> FragmentedMP4Writer::flush(std::optional<double> seconds) {
    if (auto flushed = check(av_write_frame(m_muxer.get(), nullptr)); !flushed)
        return flushed;
    avio_flush(m_muxer->pb);
    m_output(std::exchange(m_bytes, {}), seconds);
    return {};
}

} // namespace tolva
