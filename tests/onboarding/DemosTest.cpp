#include "onboarding/demos/FeatureExplainer.h"

#include "core/PreferencesManager.h"
#include "support/Wait.h"
#include "toolbar/TolvaBarLayout.h"

#include <gmock/gmock.h>

namespace tolva::test {
namespace {

using namespace PreferencesManager;
using testing::ElementsAre;

QStringList shownSteps(const DemoStage& stage) {
    QStringList steps;
    for (const Label* text : stage.findChildren<Label*>()) {
        if (text->isVisibleTo(&stage))
            steps.append(text->text());
    }
    return steps;
}

TEST(DemoMomentTest, LoopsThroughItsPhasesWithoutAJump) {
    const QList<DemoPhase> phases{{900ms, 0}, {180ms, 0}, {1400ms, 1}};
    const std::array values{0.0, 100.0, 30.0};
    const auto valueAt = [&](Curve::Duration time) {
        return DemoMoment(phases, time).blend([&](qsizetype phase) { return values.at(phase); }, demoSpring);
    };

    for (const auto& [time, phase] : {std::pair{0ms, 0}, {899ms, 0}, {900ms, 1}, {1080ms, 2}, {2480ms, 0}, {3400ms, 1}})
        EXPECT_EQ(DemoMoment(phases, time).phase(), phase) << time.count();

    EXPECT_EQ(valueAt(0ms), 0) << "the first phase is not entered from the last";
    EXPECT_EQ(valueAt(2400ms), 30);
    // The second phase ends long before its spring has settled.
    for (auto time = 1ms; time < 6s; ++time)
        ASSERT_NEAR(valueAt(time), valueAt(time - 1ms), 1) << time.count();
}

TEST(DemosTest, AChangedSettingStartsTheDemoAgainWithItsOwnSteps) {
    const std::unique_ptr<DemoStage> stage{quickActionsDemo()};
    stage->show();
    EXPECT_THAT(shownSteps(*stage),
                ElementsAre("Select some text in any app", "A small dot appears at the end of the selection",
                            "Click it to unfold your prompts", "The result pops up right there"));
    ASSERT_TRUE(waitUntil([&] { return stage->activeStep() > 0; }));

    quickActionsTrigger.set(QuickActionsTrigger::hotkey);
    quickActionsStyle.set(QuickActionsStyle::toolbar);
    EXPECT_EQ(stage->activeStep(), 0);
    EXPECT_THAT(shownSteps(*stage),
                ElementsAre("Select some text in any app", "Press the shortcut",
                            "Your three most recent prompts appear as a toolbar", "Pick one, or “…” for the full list",
                            "The result pops up right there"));
}

TEST(DemosTest, TheBarDemoPlaysWithEveryActionSwitchedOff) {
    TolvaBarLayout::decode({}, QStringList{}).store();
    const std::unique_ptr<DemoStage> stage{tolvaBarDemo()};
    stage->show();
    ASSERT_TRUE(waitUntil([&] { return stage->activeStep() == 3; }));
    EXPECT_FALSE(stage->grab().isNull());
}

TEST(FeatureExplainerTest, ItsDemoExistsOnlyWhileItIsOpen) {
    FeatureExplainer explainer{dictationDemo};
    explainer.setFixedWidth(600);
    explainer.show();
    const int closedHeight = fittingSize(&explainer).height();
    const auto demoCount = [&] { return explainer.findChildren<DemoStage*>().size(); };
    EXPECT_EQ(demoCount(), 0);

    // Each click comes before the one before has finished moving.
    auto* header = explainer.findChild<Button*>();
    for (int click = 0; click < 3; ++click)
        header->click();
    EXPECT_TRUE(waitUntil([&] { return demoCount() == 1 && fittingSize(&explainer).height() > closedHeight + 176; }));

    header->click();
    EXPECT_TRUE(waitUntil([&] { return demoCount() == 0; }));
    EXPECT_EQ(fittingSize(&explainer).height(), closedHeight);
}

} // namespace
} // namespace tolva::test
