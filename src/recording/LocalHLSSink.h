#pragma once

#include "recording/RecordingSink.h"

#include <QList>

#include <mutex>

namespace tolva {

/// Writes the segments, the playlist and the summary of a recording folder, so that it plays at every moment. May be
/// used from any thread.
class LocalHLSSink : public RecordingSink {
public:
    struct Stats {
        int segmentCount = 0;    ///< Without the initialisation segment.
        qint64 bytesWritten = 0; ///< With it.
        double duration = 0;
        bool isFinished = false;

        /// In bits per second. Both rates are 0 for half a second or less.
        qint64 effectiveBitrate() const;
        double megabytesPerMinute() const;

        bool operator==(const Stats&) const = default;
    };

    explicit LocalHLSSink(QString directory) : m_directory(std::move(directory)) {}

    Result<> write(const RecordingSegment& segment) override;
    void finish(double duration) override;
    void fail(const Error& error) override;

    QString directory() const { return m_directory; }
    Stats currentStats() const;
    /// The first failure, the sink's own or one it was told of.
    std::optional<Error> currentFailure() const;
    /// The playlist of the running recording as it was when it listed its first `segmentCount` segments.
    QByteArray livePlaylist(int segmentCount) const { return playlist(true, segmentCount); }

private:
    struct Entry {
        QString name;
        double duration;
    };

    void record(const RecordingSegment& segment);
    QByteArray playlist(bool isLive, qsizetype segmentCount) const;
    Result<> writePlaylist(bool isLive);
    void writeMeta(const Stats& stats) const;

    const QString m_directory;
    mutable std::mutex m_mutex;
    QList<Entry> m_entries;
    Stats m_stats;
    std::optional<Error> m_failure;
};

} // namespace tolva
