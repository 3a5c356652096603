#include "toolbar/TolvaBarLayout.h"
#include "toolbar/TolvaBarPlacement.h"

#include <gmock/gmock.h>

namespace tolva::test {
namespace {

using enum TolvaBarAction;
using enum TolvaBarPosition;
using testing::ElementsAre;

// A second display, with a panel 30 high at its top.
constexpr QRect screen{1920, 0, 1500, 1000};
constexpr QRect visible{1920, 30, 1500, 970};

TEST(TolvaBarLayout, RepairsWhatIsStoredAndWritesTheEnabledInBarOrder) {
    const auto layout = TolvaBarLayout::decode({"desktopIcons", "dictation", "dictation", "Teleport"},
                                               QStringList{"quickChat", "teleport", "desktopIcons"});
    EXPECT_THAT(layout.order, ElementsAre(desktopIcons, dictation, quickChat, screenshot, recording, fullscreenCapture,
                                          windowCapture));
    EXPECT_THAT(TolvaBarLayout::stored().visibleActions(), ElementsAre(quickChat, screenshot, recording, dictation));
    EXPECT_TRUE(TolvaBarLayout::decode({}, QStringList{}).visibleActions().isEmpty());

    layout.store();
    EXPECT_EQ(TolvaBarLayout::stored(), layout);
    EXPECT_EQ(UserDefaults::standard().value("tolvaBarEnabledActions"), (QJsonArray{"desktopIcons", "quickChat"}));
}

TEST(TolvaBarPlacement, KeepsTheBarOnItsDisplayBelowThePanel) {
    const std::pair<TolvaBarSpot, QRect> cases[] = {
        {{notch}, {2628, 31, 84, 14}},
        {{notch, QPointF{0, 0.3}}, {1920, 31, 84, 14}},
        {{notch, QPointF{1e300, 0}}, {3336, 31, 84, 14}},
        {{topLeading}, {1920, 180, 14, 84}},
        {{topLeading, QPointF{0.9, 1}}, {1920, 31, 14, 84}},
        {{topTrailing, QPointF{0, 0.25}}, {3406, 708, 14, 84}},
        {{topTrailing, QPointF{0, -7}}, {3406, 916, 14, 84}},
    };
    for (const auto& [spot, handle] : cases) {
        const auto placement = TolvaBarPlacement::resolve(spot, screen, visible);
        EXPECT_EQ(placement.handleFrame, handle);
        EXPECT_TRUE(visible.contains(placement.stripFrame(7) | placement.tooltipFrame(7, 6, {260, 36})));
    }
}

TEST(TolvaBarSpot, ADropPicksItsThirdAndIsStoredFromTheBottomLeft) {
    EXPECT_EQ(TolvaBarSpot::droppedAt({2419, 10}, screen).position, topLeading);
    EXPECT_EQ(TolvaBarSpot::droppedAt({2420, 10}, screen).position, notch);
    TolvaBarSpot::droppedAt({3420, 250}, screen).store();
    EXPECT_EQ(tolvaBarPosition.get(), topTrailing);
    EXPECT_EQ(tolvaBarHandle.get(), "1.0,0.75");
}

} // namespace
} // namespace tolva::test
