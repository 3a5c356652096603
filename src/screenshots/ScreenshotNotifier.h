#pragma once

#include <QString>

namespace tolva {

class ShareLinkBannerPresenter;

/// Tells the user that a capture's share link is on the clipboard.
class ScreenshotNotifier {
public:
    explicit ScreenshotNotifier(ShareLinkBannerPresenter& banners) : m_banners(banners) {}

    void notifyShareLinkReady(const QString& link) const;

private:
    ShareLinkBannerPresenter& m_banners;
};

} // namespace tolva
