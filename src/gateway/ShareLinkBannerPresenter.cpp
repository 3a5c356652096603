#include "gateway/ShareLinkBannerPresenter.h"

#include "gateway/ShareLinkBanner.h"
#include "ui/Screens.h"

#include <QCursor>

namespace tolva {
namespace {

constexpr int screenMargin = 16;
constexpr int spacing = 10;
constexpr std::size_t mostBanners = 4;

} // namespace

ShareLinkBannerPresenter::ShareLinkBannerPresenter() = default;
ShareLinkBannerPresenter::~ShareLinkBannerPresenter() = default;

void ShareLinkBannerPresenter::show(const QString& link) {
    std::erase_if(m_banners, [&link](const auto& banner) { return banner->link() == link; });
    if (m_banners.size() == mostBanners)
        m_banners.erase(m_banners.begin());
    if (m_banners.empty())
        m_corner = visibleFrameAt(QCursor::pos()).topRight() + QPoint{1 - screenMargin, screenMargin};

    auto* banner = m_banners.emplace_back(std::make_unique<ShareLinkBanner>(link)).get();
    connect(banner, &ShareLinkBanner::dismissed, this, [this, banner] { remove(banner); });
    arrange();
    banner->present();
}

void ShareLinkBannerPresenter::remove(const ShareLinkBanner* banner) {
    std::erase_if(m_banners, [banner](const auto& other) { return other.get() == banner; });
    arrange();
}

void ShareLinkBannerPresenter::arrange() {
    QPoint topLeft = m_corner - QPoint{ShareLinkBanner::cardSize.width(), 0};
    for (const auto& banner : m_banners) {
        banner->moveCard(topLeft);
        topLeft.ry() += ShareLinkBanner::cardSize.height() + spacing;
    }
}

} // namespace tolva
