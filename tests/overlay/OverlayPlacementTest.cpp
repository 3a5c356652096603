#include "overlay/OverlayPlacement.h"

#include <gtest/gtest.h>

namespace tolva::test {
namespace {

const OverlayPlacement toolbar = OverlayPlacement::forStyle(QuickActionsStyle::toolbar);
const OverlayPlacement dot = OverlayPlacement::forStyle(QuickActionsStyle::dot);

/// A second display, under a panel that is 30 high.
constexpr QRect screen{1000, 30, 1000, 770};

TEST(OverlayPlacement, GoesAboveThePointerAndStaysOnTheScreen) {
    const struct {
        const char* what;
        OverlayPlacement placement;
        QPoint pointer;
        QSize content;
        QRect expected;
    } cases[] = {
        {"centred, at its minimum size", toolbar, {1500, 400}, {100, 30}, {1440, 350, 120, 36}},
        {"below near the top", toolbar, {1500, 50}, {120, 36}, {1440, 64, 120, 36}},
        {"inside the right edge", toolbar, {1990, 400}, {120, 36}, {1872, 350, 120, 36}},
        {"inside the left edge", toolbar, {1005, 400}, {120, 36}, {1008, 350, 120, 36}},
        {"the dot beside", dot, {1500, 400}, {24, 24}, {1498, 378, 24, 24}},
        {"the dot below near the top", dot, {1500, 45}, {24, 24}, {1498, 43, 24, 24}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(each.placement.frameAtPointer(each.pointer, each.content, screen), each.expected) << each.what;
}

TEST(OverlayPlacement, GrowsDownwardsThenUpwardsButNeverBeyondTheScreen) {
    EXPECT_EQ(dot.frameAtCorner({1100, 300}, {680, 300}, screen), QRect(1100, 300, 680, 300));
    EXPECT_EQ(dot.frameAtCorner({1100, 300}, {680, 600}, screen), QRect(1100, 192, 680, 600));
    EXPECT_EQ(dot.frameAtCorner({1900, 300}, {680, 900}, screen), QRect(1312, 38, 680, 754));
}

} // namespace
} // namespace tolva::test
