#include "selection/SelectionGestures.h"

#include "selection/KnownApplications.h"

namespace tolva {
namespace {

using namespace std::chrono_literals;

TEST(SelectionGestures, KeysSelectDeselectOrDoNeither) {
    const struct {
        GlobalKeyEvent key;
        bool selects;
        bool deselects;
    } cases[] = {
        {{Qt::Key_Right, Qt::ShiftModifier}, true, false},
        {{Qt::Key_PageDown, Qt::ShiftModifier | Qt::ControlModifier}, true, false},
        {{Qt::Key_A, Qt::ControlModifier}, true, false},
        {{Qt::Key_Right, {}}, false, true},
        {{Qt::Key_A, Qt::ShiftModifier}, false, true},
        {{Qt::Key_V, Qt::ControlModifier}, false, true},
        {{Qt::Key_C, Qt::ControlModifier}, false, false},
        {{Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier}, false, false},
        {{Qt::Key_D, Qt::MetaModifier | Qt::ShiftModifier}, false, false},
    };
    for (const auto& [key, selects, deselects] : cases) {
        SCOPED_TRACE(QKeySequence(QKeyCombination(key.modifiers, key.key)).toString().toStdString());
        EXPECT_EQ(isSelectingKey(key), selects);
        EXPECT_EQ(isDeselectingKey(key), deselects);
    }
}

TEST(SelectionGestures, ADragOrARepeatedClickSelects) {
    MouseGesture gesture;
    const auto selects = [&](std::chrono::milliseconds time, QPoint from, QPoint to) {
        gesture.press(from, MouseGesture::Clock::time_point(time));
        return gesture.release(to);
    };
    EXPECT_FALSE(selects(0ms, {0, 0}, {3, 2}));
    EXPECT_TRUE(selects(200ms, {1, 0}, {1, 0}));
    EXPECT_FALSE(selects(300ms, {50, 0}, {50, 0}));
    EXPECT_FALSE(selects(2s, {50, 0}, {50, 0}));
    EXPECT_TRUE(selects(4s, {0, 0}, {4, 0}));
}

TEST(KnownApplications, AreToldByTheirClass) {
    using enum ApplicationKind;
    const std::pair<const char*, ApplicationKind> cases[] = {
        {"Chromium", browser},        {"firefox-esr", browser}, {"XTerm", classicTerminal},
        {"Xfce4-terminal", terminal}, {"konsole", terminal},    {"org.wezfurlong.wezterm", terminal},
        {"Mattermost", ordinary},     {"", ordinary},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(applicationKind(name), kind) << name;
}

} // namespace
} // namespace tolva
