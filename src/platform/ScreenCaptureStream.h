#pragma once

#include "core/Async.h"
#include "core/Result.h"

#include <QImage>
#include <QRect>
#include <qwindowdefs.h>

namespace tolva {

struct ScreenFrame {
    /// RGB32, in memory that the stream lends: while eight frames are held, no more are taken.
    QImage image;
    std::chrono::steady_clock::time_point time;
};

/// Pictures of a part of the screen without Tolva's own windows, taken on a thread of its own whenever something there
/// changed, from `start` until it is destroyed.
class ScreenCaptureStream : public QObject {
    Q_OBJECT

public:
    struct Configuration {
        QRect area; ///< In device pixels of the whole desktop.
        int frameRate = 0;
        bool showsCursor = true;
    };

    /// Called on the stream's thread, and never once the stream is destroyed.
    using Output = std::function<void(ScreenFrame)>;

    ScreenCaptureStream(const Configuration& configuration, Output output);
    ~ScreenCaptureStream() override;

    /// Returns once the first frame has been handed out.
    Task<Result<>> start(std::stop_token stop);

    /// A paused stream takes no pictures. What changed meanwhile is in the first one after it.
    void setPaused(bool isPaused);

    /// The windows of this application that are in the picture all the same, shown yet or not. May precede `start`.
    void setIncludedWindows(const QList<WId>& windows);

signals:
    /// No more pictures come.
    void failed(const tolva::Error& error);
    /// The displays were added, removed or rearranged, which may have moved the area to another place on them.
    void displaysChanged();

private:
    class Thread;
    std::unique_ptr<Thread> m_thread;
};

} // namespace tolva
