#pragma once

#include <QImage>

namespace tolva {

class CaptureHistoryStore;
class ScreenshotNotifier;

/// Hands the user the link of a recording that the gateway has in full: on the clipboard, on a banner and in the
/// capture history.
class RecordingAnnouncer {
public:
    RecordingAnnouncer(const ScreenshotNotifier& notifier, CaptureHistoryStore& history)
        : m_notifier(notifier), m_history(history) {}

    /// `poster` becomes the thumbnail in the history.
    void announceReady(const QString& link, const QString& folder, const QImage& poster = {}) const;

private:
    const ScreenshotNotifier& m_notifier;
    CaptureHistoryStore& m_history;
};

} // namespace tolva
