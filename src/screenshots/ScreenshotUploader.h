#pragma once

#include "core/Async.h"
#include "core/Result.h"
#include "screenshots/Screenshot.h"

namespace tolva {

class CaptureHistoryStore;
class ScreenshotNotifier;
class TolvaAssetClient;

/// Shares a screenshot through the gateway.
class ScreenshotUploader {
public:
    ScreenshotUploader(const TolvaAssetClient& assets, const ScreenshotNotifier& notifier, CaptureHistoryStore& history)
        : m_assets(assets), m_notifier(notifier), m_history(history) {}

    /// Gives the share link, which by then is on the clipboard, announced and in the history.
    Task<Result<QString>> upload(Screenshot screenshot, QByteArray png, std::optional<QString> localPath,
                                 std::stop_token stop) const;

private:
    const TolvaAssetClient& m_assets;
    const ScreenshotNotifier& m_notifier;
    CaptureHistoryStore& m_history;
};

} // namespace tolva
