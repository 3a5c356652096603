#pragma once

#include "core/Result.h"
#include "platform/AudioFormat.h"

#include <QImage>

#include <functional>
#include <span>

namespace tolva {

enum class VideoCodec { h264, hevc };

/// Encodes pictures and sound into fragmented MP4: an initialisation segment, then media segments that each begin with
/// a key frame. The first picture comes first, at time 0. After a failure it is of no more use, but for sound that it
/// refused, which is only missing.
class SegmentWriter {
public:
    using Time = std::chrono::microseconds;

    struct Format {
        VideoCodec codec = VideoCodec::h264;
        QSize size; ///< Even in both directions.
        int frameRate = 0;
        int videoBitrate = 0; ///< A ceiling, in bits per second.
        Time segmentInterval{};
        std::optional<AudioFormat> audio;
        int audioBitrate = 0;
    };

    /// Receives each segment during the call that completes it. The initialisation segment has no duration.
    using Output = std::function<void(QByteArray data, std::optional<double> seconds)>;

    virtual ~SegmentWriter() = default;

    /// The picture is RGB32, of any size, and shows until the next one.
    virtual Result<> appendVideo(const QImage& picture, Time time) = 0;
    virtual Result<> repeatVideo(Time time) = 0;
    /// Sound that comes too late for what was appended before is preceded by silence, and what comes too early is cut.
    virtual Result<> appendAudio(std::span<const float> samples, Time time) = 0;
    /// Shows the last picture until `end`, hands out the last segment, and gives the length of the whole in seconds.
    virtual Result<double> finish(Time end) = 0;
};

} // namespace tolva
