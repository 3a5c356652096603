#include "ui/Kit.h"
#include "ui/ViewTest.h"

namespace tolva {
namespace {

using namespace DesignTokens;
using DesignTokensTest = ViewTest;

QColor centreOf(QWidget* view) {
    return view->grab().toImage().pixelColor(view->rect().center());
}

TEST_F(DesignTokensTest, ViewsFollowTheAppearanceUnlessTheyAreForced) {
    Surface* following = box()->fill(textPrimary)->frame(20, 20);
    Surface* inForced = box()->fill(textPrimary)->frame(20, 20);
    Surface* forced = box(inForced);
    const std::unique_ptr<Surface> window(hstack(0, {following, forced}));
    Theme::force(forced, true);

    EXPECT_EQ(centreOf(following), QColor(0x1A1A1C));
    EXPECT_EQ(centreOf(inForced), QColor(0xF2F2F5));
    Theme::shared().apply(true);
    EXPECT_EQ(centreOf(following), QColor(0xF2F2F5));
}

TEST_F(DesignTokensTest, TintsAreCapped) {
    EXPECT_NEAR(overlayTint(0.7).light().alphaF(), 0.9, 0.001);
    EXPECT_NEAR(overlayTint(0.7).dark().alphaF(), 0.7, 0.001);
    EXPECT_NEAR(settingsTint(0.6).light().alphaF(), 0.84, 0.001);
    EXPECT_NEAR(settingsTint(0.6).dark().alphaF(), 0.9, 0.001);
}

TEST_F(DesignTokensTest, FadingInFromClearDoesNotPassThroughGrey) {
    EXPECT_EQ(Color::mix(Color::clear, Color::white, 0.5), Color::white.opacity(0.5));
}

} // namespace
} // namespace tolva
