#pragma once

#include "core/Result.h"
#include "recording/Posters.h"

#include <QByteArray>

namespace tolva {

struct RecordingSegment {
    int index = 0; ///< 0 is the initialisation segment; the media segments count from 1.
    QByteArray data;
    std::optional<double> duration;
};

/// Where a recorder's segments go. The recorder calls it on its own thread, one call at a time, and lets go of it on
/// the main thread.
class RecordingSink {
public:
    virtual ~RecordingSink() = default;

    /// Segments come in order. A failure ends the take.
    virtual Result<> write(const RecordingSegment& segment) = 0;
    /// Called at most once, before `finish`.
    virtual void writePosters(const Posters&) {}
    /// Called once, after the last segment, also when the take failed. The duration is 0 when it is not known.
    virtual void finish(double duration) = 0;
    /// Called at most once, before `finish`, with the take's first failure, be it one that `write` returned.
    virtual void fail(const Error& error) = 0;
};

} // namespace tolva
