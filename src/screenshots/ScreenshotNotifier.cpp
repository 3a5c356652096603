#include "screenshots/ScreenshotNotifier.h"

#include "core/Logger.h"
#include "gateway/ShareLinkBannerPresenter.h"

namespace tolva {
namespace {

const Logger logger{"ScreenshotNotifier"};

} // namespace

void ScreenshotNotifier::notifyShareLinkReady(const QString& link) const {
    logger.info("Share link ready, showing banner");
    m_banners.show(link);
}

} // namespace tolva
