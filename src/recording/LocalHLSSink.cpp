#include "recording/LocalHLSSink.h"

#include "core/Files.h"
#include "core/Logger.h"
#include "recording/RecordingFolder.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>
#include <span>

namespace tolva {
namespace {

const Logger logger{"HLSSink"};

/// In seconds. The rates of a shorter recording mean nothing.
constexpr double shortestForRates = 0.5;
constexpr double bytesPerMegabyte = 1024 * 1024;
constexpr auto allSegments = std::numeric_limits<qsizetype>::max();

} // namespace

qint64 LocalHLSSink::Stats::effectiveBitrate() const {
    return duration > shortestForRates ? static_cast<qint64>(static_cast<double>(bytesWritten) * 8 / duration) : 0;
}

double LocalHLSSink::Stats::megabytesPerMinute() const {
    return duration > shortestForRates ? static_cast<double>(bytesWritten) / bytesPerMegabyte / (duration / 60) : 0;
}

Result<> LocalHLSSink::write(const RecordingSegment& segment) {
    const QString path = m_directory + '/' + RecordingFolder::segmentName(segment.index);
    if (auto stored = Files::writeAtomically(path, segment.data); !stored) {
        logger.error("Segment write failed: " + stored.error().description());
        fail(stored.error());
        return stored;
    }
    record(segment);
    return writePlaylist(true);
}

void LocalHLSSink::finish(double duration) {
    Stats stats;
    {
        const std::lock_guard locked{m_mutex};
        m_stats.isFinished = true;
        if (duration > 0)
            m_stats.duration = duration;
        stats = m_stats;
    }
    std::ignore = writePlaylist(false); // It keeps its failure.
    writeMeta(stats);
    logger.info(QString{"Recording finished: %1 segments, %2 bytes"}.arg(stats.segmentCount).arg(stats.bytesWritten));
}

void LocalHLSSink::fail(const Error& error) {
    {
        const std::lock_guard locked{m_mutex};
        if (m_failure)
            return;
        m_failure = error;
    }
    logger.error("Recording failed: " + error.description());
}

LocalHLSSink::Stats LocalHLSSink::currentStats() const {
    const std::lock_guard locked{m_mutex};
    return m_stats;
}

std::optional<Error> LocalHLSSink::currentFailure() const {
    const std::lock_guard locked{m_mutex};
    return m_failure;
}

void LocalHLSSink::record(const RecordingSegment& segment) {
    const std::lock_guard locked{m_mutex};
    m_stats.bytesWritten += segment.data.size();
    if (segment.index != 0) {
        m_entries.append({RecordingFolder::segmentName(segment.index), segment.duration.value_or(0)});
        m_stats.segmentCount += 1;
        m_stats.duration += m_entries.last().duration;
    }
}

QByteArray LocalHLSSink::playlist(bool isLive, qsizetype segmentCount) const {
    const std::lock_guard locked{m_mutex};
    const std::span entries{m_entries.constData(),
                            static_cast<size_t>(std::clamp<qsizetype>(segmentCount, 0, m_entries.size()))};
    double longest = 1;
    for (const Entry& entry : entries)
        longest = std::max(longest, entry.duration);

    QStringList lines{"#EXTM3U",
                      "#EXT-X-VERSION:7",
                      QString{"#EXT-X-TARGETDURATION:%1"}.arg(static_cast<qint64>(std::ceil(longest))),
                      "#EXT-X-MEDIA-SEQUENCE:0",
                      QString{"#EXT-X-PLAYLIST-TYPE:%1"}.arg(isLive ? "EVENT" : "VOD"),
                      "#EXT-X-INDEPENDENT-SEGMENTS",
                      QString{"#EXT-X-MAP:URI=\"%1\""}.arg(RecordingFolder::initSegmentName)};
    for (const Entry& entry : entries)
        lines << QString::asprintf("#EXTINF:%.5f,", entry.duration) << entry.name;
    if (!isLive)
        lines << "#EXT-X-ENDLIST";
    return lines.join('\n').toUtf8() + '\n';
}

Result<> LocalHLSSink::writePlaylist(bool isLive) {
    Result<> written =
        Files::writeAtomically(m_directory + '/' + RecordingFolder::playlistName, playlist(isLive, allSegments));
    if (!written) {
        fail(written.error());
        logger.error("Playlist write failed: " + written.error().description());
    }
    return written;
}

void LocalHLSSink::writeMeta(const Stats& stats) const {
    const QJsonObject meta{{"segmentCount", stats.segmentCount},
                           {"bytes", stats.bytesWritten},
                           {"duration", stats.duration},
                           {"effectiveBitrate", stats.effectiveBitrate()},
                           {"megabytesPerMinute", stats.megabytesPerMinute()}};
    // The recording is whole without it.
    std::ignore = Files::writeAtomically(m_directory + '/' + RecordingFolder::metaName, QJsonDocument{meta}.toJson());
}

} // namespace tolva
