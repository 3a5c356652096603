#include "gateway/ShareLinkBannerPresenter.h"
#include "support/Controls.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace tolva::test {
namespace {

TEST(ShareLinkBannerTest, ShowsOneBannerForEachLinkAndOpensIt) {
    auto& desktop = TestDesktop::current();
    Controls controls{desktop, "gateway_tests"};
    const auto banners = [&] { return controls.findAll("Link has been copied").size(); };
    ShareLinkBannerPresenter presenter;

    presenter.show("https://share.example/s/1");
    controls.click("Open");
    EXPECT_TRUE(waitUntil([&] { return desktop.openedLinks().contains(QUrl{"https://share.example/s/1"}); }));
    EXPECT_TRUE(waitUntil([&] { return banners() == 0; }));

    desktop.movePointer({0, 0});
    for (const char* id : {"2", "3", "2"})
        presenter.show(QString{"https://share.example/s/"} + id);
    EXPECT_TRUE(waitUntil([&] { return banners() == 2; }));
    EXPECT_TRUE(waitUntil([&] { return banners() == 0; }));
}

} // namespace
} // namespace tolva::test
