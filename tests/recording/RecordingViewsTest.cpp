#include "recording/RecordingTexts.h"
#include "recording/views/CameraBubblePanel.h"
#include "recording/views/Placement.h"
#include "support/Printers.h"
#include "support/Require.h"

#include <QScopeGuard>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tolva {
namespace {

using namespace test;

TEST(RecordingTextsTest, RoundAtTheirBoundaries) {
    using namespace RecordingTexts;
    EXPECT_EQ(formatDuration(59.5), "1:00");
    EXPECT_EQ(formatDuration(-3), "0:00");
    EXPECT_EQ(formatSize(1'048'575), "1024 KB");
    EXPECT_EQ(formatSize(1'048'576), "1.0 MB");
    EXPECT_EQ(statsText({0, 900, 0.4}), "0 segments up");
    EXPECT_EQ(statsText({3, 15'728'640, 60}), "3 segments up · 15.0 MB/min");
}

TEST(RecordingPlacementTest, TheBarStaysOnScreenWhenItGrowsAndTheBubbleIsInsideTheRegion) {
    const QRect screen{0, 0, 1440, 900};
    const auto barAt = [&](QRect region) { return controlBarRect({64, 131}, 296, region, screen).topLeft(); };
    EXPECT_EQ(barAt({300, 100, 800, 331}), QPoint(216, 200));
    EXPECT_EQ(barAt({0, 0, 100, 40}), QPoint(20, 20));
    EXPECT_EQ(barAt({300, 860, 100, 40}), QPoint(216, 900 - 20 - 296));
    EXPECT_EQ(cameraBubbleRect({100, 50, 800, 600}, screen), QRect(124, 650 - 24 - 168, 168, 168));
}

TEST(CameraBubblePanelTest, DropsAShowThatIsNoLongerWanted) {
    qputenv("TOLVA_CAMERA", "lavfi:testsrc2,realtime");
    const auto unset = qScopeGuard([] { qunsetenv("TOLVA_CAMERA"); });
    CameraBubblePanel abandoned, wanted;
    const QSignalSpy changes{&abandoned, &CameraBubblePanel::shownChanged};
    abandoned.show({});
    abandoned.hide();

    // Cameras open in turn, so this one shows only once the first is closed.
    wanted.show({});
    requireThat("the second bubble shows", [&] { return wanted.isShown(); });
    EXPECT_TRUE(changes.isEmpty());
}

} // namespace
} // namespace tolva
