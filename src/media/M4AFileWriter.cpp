#include "media/M4AFileWriter.h"

#include <QFile>

namespace tolva {

using namespace ffmpeg;

M4AFileWriter::~M4AFileWriter() {
    if (m_muxer)
        avio_closep(&m_muxer->pb);
}

Result<> M4AFileWriter::open(const QString& path, AudioFormat format, int bitrate) {
    auto muxer = makeMuxer("ipod"); // FFmpeg's name for the M4A brand of MP4.
    if (!muxer)
        return muxer.error();
    m_muxer = *std::move(muxer);

    const QByteArray url = "file:" + QFile::encodeName(path);
    Result<> outcome = m_track.emplace(*m_muxer, format).open(bitrate);
    if (outcome)
        outcome = check(avio_open(&m_muxer->pb, url.constData(), AVIO_FLAG_WRITE));
    return outcome ? check(avformat_write_header(m_muxer.get(), nullptr)) : outcome;
}

Result<> M4AFileWriter::finish() {
    Result<> outcome = m_track->finish();
    if (outcome)
        outcome = check(av_write_trailer(m_muxer.get()));
    return outcome ? check(avio_closep(&m_muxer->pb)) : outcome;
}

} // namespace tolva
