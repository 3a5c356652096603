#include "recording/RecordingAnnouncer.h"

#include "platform/Clipboard.h"
#include "recording/RecordingFolder.h"
#include "screenshots/CaptureHistoryStore.h"
#include "screenshots/ScreenshotNotifier.h"

namespace tolva {

void RecordingAnnouncer::announceReady(const QString& link, const QString& folder, const QImage& poster) const {
    copyToClipboard(link);
    m_notifier.notifyShareLinkReady(link);
    m_history.add(CaptureHistoryKind::recording, "Recording " + RecordingFolder::id(folder), link, folder, poster);
}

} // namespace tolva
