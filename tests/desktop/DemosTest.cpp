#include "support/DesktopTest.h"

namespace tolva::test {
namespace {

using DemosTest = DesktopTest;

TEST_F(DemosTest, EachFeaturePanePlaysItsOwn) {
    auto& tolva = launch({.defaults = {{"quickAccessPosition", "left"},
                                       {"quickChatPanelPosition", "bottomRight"},
                                       {"tolvaBarPosition", "topTrailing"}}});
    tolva.chooseFromTray("Settings…");

    const std::pair<const char*, const char*> panes[] = {
        {"Dictation", "Say what you want written"},
        {"Recording", "Drag out a region, or take the whole screen"},
        {"Screenshots", "The card slides in at the left edge"},
        {"Tolva Bar", "A slim handle rests against the right edge on every display"},
        {"Tolva Actions", "Click it to unfold your prompts"},
        {"Quick Chat", "The panel appears at the bottom right of the screen"},
    };
    for (const auto& [pane, step] : panes) {
        tolva.click(pane);
        tolva.click("Show how this feature works");
        tolva.waitFor(step);

        const QPoint below = tolva.waitFor("Hide the walkthrough").geometry.bottomLeft();
        const QRect screen{below + QPoint{0, 1}, QSize{300, 176}};
        const QImage first = desktop().screenshot(screen);
        EXPECT_TRUE(waitUntil([&] { return desktop().screenshot(screen) != first; })) << pane;
    }
}

} // namespace
} // namespace tolva::test
