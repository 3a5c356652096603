#pragma once

#include <QObject>
#include <QPoint>

#include <memory>
#include <vector>

namespace tolva {

class ShareLinkBanner;

/// Stacks the "Link has been copied" banners in the top right corner of the screen. Each leaves by itself.
class ShareLinkBannerPresenter : public QObject {
public:
    ShareLinkBannerPresenter();
    ~ShareLinkBannerPresenter() override;

    /// Announces a link that the caller has put on the clipboard.
    void show(const QString& link);

private:
    void remove(const ShareLinkBanner* banner);
    void arrange();

    /// The top right of the stack, on the screen where its first banner appeared.
    QPoint m_corner;
    /// Oldest first.
    std::vector<std::unique_ptr<ShareLinkBanner>> m_banners;
};

} // namespace tolva
