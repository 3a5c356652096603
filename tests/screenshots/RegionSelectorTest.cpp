#include "screenshots/selector/RegionSelector.h"

#include "platform/Compositor.h"
#include "screenshots/selector/RecordingRegionOverlay.h"
#include "screenshots/selector/RegionGeometry.h"
#include "support/Require.h"
#include "support/TestDesktop.h"

namespace tolva::test {
namespace {

constexpr QRect bounds{0, 0, 1000, 800};

TEST(RegionGeometry, ASliverSelectsTheWholeScreen) {
    const struct {
        QPoint from, to;
        QRect selected;
    } cases[] = {
        {{50, 50}, {50, 50}, bounds},
        {{50, 50}, {350, 58}, bounds},
        {{50, 50}, {62, 62}, {50, 50, 12, 12}},
        {{300, 200}, {100, 50}, {100, 50, 200, 150}},
        {{900, 700}, {1100, 900}, {900, 700, 200, 200}},
    };
    for (const auto& [from, to, selected] : cases)
        EXPECT_EQ(selectedRect(rectBetween(from, to), bounds), selected);
}

TEST(RegionGeometry, TheLabelCountsDevicePixelsAndMovesInsideAtTheTop) {
    EXPECT_EQ(sizeLabelText({640, 360}, 2), "1280 × 720");
    EXPECT_EQ(sizeLabelRect({40, 100, 200, 200}, {80, 24}, bounds), QRect(40, 68, 80, 24));
    EXPECT_EQ(sizeLabelRect({40, 31, 200, 200}, {80, 24}, bounds), QRect(40, 39, 80, 24));
}

TEST(RegionGeometry, DimsWhatLiesOutsideTheRegion) {
    EXPECT_EQ(dimRects({100, 200, 300, 400}, bounds),
              (QList<QRect>{{0, 0, 1000, 200}, {0, 600, 1000, 200}, {0, 200, 100, 400}, {400, 200, 600, 400}}));
    EXPECT_EQ(dimRects({900, -50, 300, 900}, bounds), (QList<QRect>{{0, 0, 900, 800}}));
    EXPECT_EQ(dimRects(bounds, bounds), QList<QRect>{});
    EXPECT_EQ(dimRects({2000, 0, 10, 10}, bounds), QList<QRect>{bounds});
}

class RegionSelectorTest : public testing::Test {
protected:
    void waitForSelector() {
        requireThat("the selector has the keyboard", [this] {
            const auto focused = desktop.screen().focusedWindow();
            return focused && focused->title == "Select an area";
        });
    }

    TestDesktop& desktop = TestDesktop::current();
    RegionSelector selector;
    TaskScope tasks;
};

TEST_F(RegionSelectorTest, AnswersItsFirstCallerOnly) {
    auto first = selector.present(tasks.token());
    waitForSelector();
    EXPECT_FALSE(await(selector.present(tasks.token())));

    desktop.drag({500, 400}, {200, 100});
    const auto region = await(std::move(first));
    ASSERT_TRUE(region);
    EXPECT_EQ(region->rect, QRect(200, 100, 300, 300));
    EXPECT_EQ(region->display(), QGuiApplication::primaryScreen());
}

TEST_F(RegionSelectorTest, UncoversTheScreenWhenItsCallerIsCancelled) {
    selector.present(tasks.token());
    waitForSelector();
    tasks.cancel();
    EXPECT_FALSE(selector.isSelecting());
    EXPECT_TRUE(waitUntil([&] { return !desktop.screen().window("Select an area"); }));
}

TEST_F(RegionSelectorTest, TheOverlayLeavesTheRegionUntouchedWithAndWithoutACompositor) {
    constexpr QRect area{300, 200, 400, 300};
    constexpr QPoint farAway{50, 900}, atTheEdge{299, 300};
    const Screen& screen = desktop.screen();
    requireThat("the desktop is empty", [&] { return screen.windows().isEmpty(); });
    const QImage bare = screen.screenshot();
    const auto isChanged = [&](QPoint point) { return screen.pixel(point) != bare.pixelColor(point); };

    RecordingRegionOverlay overlay;
    overlay.show({displayID(*QGuiApplication::primaryScreen()), area});
    EXPECT_TRUE(waitUntil([&] { return isChanged(farAway) && screen.screenshot(area) == bare.copy(area); }));

    desktop.stopCompositor();
    EXPECT_TRUE(waitUntil(
        [&] { return !isChanged(farAway) && isChanged(atTheEdge) && screen.screenshot(area) == bare.copy(area); }));
    desktop.add("compositor");
    requireThat("the compositor is back", [] { return Compositor::shared().isActive(); });
}

TEST_F(RegionSelectorTest, TheOverlayStandsWhereTheServerHasItsDisplayAndMovesAsItIsTold) {
    const auto restoring = qScopeGuard([&] {
        desktop.arrangeDisplays({});
        requireThat("one display is left", [] { return QGuiApplication::screens().size() == 1; });
    });
    const auto shownAt = [&](const QRect& frame) {
        return waitUntil([&] {
            const auto window = desktop.screen().window("Recorded area");
            return window && window->geometry == frame;
        });
    };
    desktop.arrangeDisplays({{"left", {0, 0, 1000, 1080}}, {"right", {1000, 0, 920, 1080}}});
    requireThat("the displays are seen", [] { return screenWithDisplayID("right") != nullptr; });
    RecordingRegionOverlay overlay;
    overlay.show({"right", {100, 100, 320, 180}});
    EXPECT_TRUE(shownAt({1000, 0, 920, 1080}));

    // Qt's screens may never learn of a monitor that only moves.
    desktop.arrangeDisplays({{"right", {0, 0, 920, 1080}}, {"left", {920, 0, 1000, 1080}}});
    overlay.moveBy({-1000, 0});
    EXPECT_TRUE(shownAt({0, 0, 920, 1080}));
    overlay.show({"right", {100, 100, 320, 180}});
    EXPECT_TRUE(shownAt({0, 0, 920, 1080}));
    EXPECT_EQ(RecordingRegion({"right", {100, 100, 320, 180}}).globalRect(), QRect(100, 100, 320, 180));
}

} // namespace
} // namespace tolva::test
