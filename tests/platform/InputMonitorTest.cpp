#include "platform/InputMonitor.h"

#include "platform/KeyboardShortcuts.h"
#include "platform/SyntheticKeys.h"
#include "support/Require.h"
#include "support/TestDesktop.h"

namespace tolva::test {
namespace {

TEST(InputMonitor, TellsKeysWithTheModifiersOfTheirMoment) {
    InputMonitor monitor;
    std::make_unique<InputMonitor>().reset();
    QList<QKeyCombination> keys;
    QObject::connect(&monitor, &InputMonitor::keyPressed,
                     [&](const GlobalKeyEvent& event) { keys.append(event.modifiers | event.key); });

    TestDesktop::current().press("ctrl+a shift+End Escape super+F5");

    requireThat("all keys are reported", [&] { return keys.size() >= 4; });
    EXPECT_THAT(keys, testing::ElementsAre(Qt::CTRL | Qt::Key_A, Qt::SHIFT | Qt::Key_End,
                                           QKeyCombination{Qt::Key_Escape}, Qt::META | Qt::Key_unknown));
}

// The user's keys reach another application; Tolva's own keystrokes and its hotkeys do not come from the user.
TEST(InputMonitor, TellsTheUsersKeysFromTolvasKeystrokesAndHotkeys) {
    const TestDesktop& desktop = TestDesktop::current();
    QObject context;
    KeyboardShortcuts::shared().onKeyDown({"grabbed", "Super+Shift+D"}, &context, [] {});
    InputMonitor monitor;
    QList<std::pair<QKeyCombination, bool>> keys;
    QObject::connect(&monitor, &InputMonitor::keyPressed,
                     [&](const GlobalKeyEvent& event) { keys.append({event.modifiers | event.key, event.isOwn}); });
    QCoreApplication::processEvents();

    desktop.press("ctrl+c");
    ASSERT_TRUE(sendKeystroke(Qt::ControlModifier | Qt::Key_C));
    desktop.press("super+d ctrl+a");
    ASSERT_TRUE(sendKeystroke(Qt::ControlModifier | Qt::Key_A));
    desktop.press("super+shift+d");

    requireThat("all keys are reported", [&] { return keys.size() >= 6; });
    using Key = std::pair<QKeyCombination, bool>;
    EXPECT_THAT(keys,
                testing::ElementsAre(Key{Qt::CTRL | Qt::Key_C, false}, Key{Qt::CTRL | Qt::Key_C, true},
                                     Key{Qt::META | Qt::Key_D, false}, Key{Qt::CTRL | Qt::Key_A, false},
                                     Key{Qt::CTRL | Qt::Key_A, true}, Key{Qt::META | Qt::SHIFT | Qt::Key_D, true}));
}

TEST(InputMonitor, TellsClicksInOwnWindowsFromOthers) {
    const TestDesktop& desktop = TestDesktop::current();
    QWidget panel{nullptr, Qt::X11BypassWindowManagerHint};
    panel.setGeometry(100, 100, 50, 50);
    panel.show();
    requireThat("the panel shows", [&] { return panel.windowHandle()->isExposed(); });
    InputMonitor monitor;
    QList<bool> own;
    QObject::connect(&monitor, &InputMonitor::buttonPressed,
                     [&](const GlobalButtonEvent& event) { own.append(event.isInOwnWindow); });

    desktop.click({120, 120});
    requireThat("the first click is reported", [&] { return own.size() == 1; });
    desktop.click({400, 400});
    requireThat("the second click is reported", [&] { return own.size() == 2; });

    EXPECT_THAT(own, testing::ElementsAre(true, false));
}

} // namespace
} // namespace tolva::test
