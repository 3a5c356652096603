#include "screenshots/ScreenshotUploader.h"

#include "gateway/TolvaAssetClient.h"
#include "platform/Clipboard.h"
#include "screenshots/CaptureHistoryStore.h"
#include "screenshots/ScreenshotNotifier.h"

namespace tolva {

Task<Result<QString>> ScreenshotUploader::upload(Screenshot screenshot, QByteArray png,
                                                 std::optional<QString> localPath, std::stop_token stop) const {
    const QString title = screenshot.title();
    const auto asset = co_await m_assets.upload({.useCase = "screenshot",
                                                 .data = png,
                                                 .fileName = title + ".png",
                                                 .contentType = "image/png",
                                                 .width = screenshot.image.width(),
                                                 .height = screenshot.image.height(),
                                                 .title = title},
                                                stop);
    if (!asset)
        co_return Error{asset.error().description()};
    copyToClipboard(asset->shareUrl);
    m_notifier.notifyShareLinkReady(asset->shareUrl);
    m_history.add(CaptureHistoryKind::screenshot, title, asset->shareUrl, localPath, screenshot.image);
    co_return QString{asset->shareUrl};
}

} // namespace tolva
