#pragma once

#include "media/AudioTrack.h"
#include "platform/media/AudioFileWriter.h"

namespace tolva {

/// One AAC track in an .m4a file.
class M4AFileWriter final : public AudioFileWriter {
public:
    ~M4AFileWriter() override;

    Result<> open(const QString& path, AudioFormat format, int bitrate);

    Result<> append(std::span<const float> samples) override { return m_track->append(samples); }
    Result<> finish() override;

private:
    ffmpeg::Owned<AVFormatContext> m_muxer;
    std::optional<AudioTrack> m_track;
};

} // namespace tolva
