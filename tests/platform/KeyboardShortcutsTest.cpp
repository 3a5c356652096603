#include "core/UserDefaults.h"
#include "platform/GlobalHotkeyManager.h"
#include "support/OtherWindow.h"
#include "support/TestDesktop.h"
#include "support/Wait.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <gmock/gmock.h>

namespace tolva {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

const ShortcutName first{"first", "Super+Shift+D"};
const ShortcutName second{"second"};

class KeyboardShortcutsTest : public testing::Test {
protected:
    KeyboardShortcutsTest() {
        shortcuts.onKeyDown({"marker", "Pause"}, &context, [this] { m_sawMarker = true; });
        listen(first);
        listen(second);
    }

    void listen(const ShortcutName& name) {
        shortcuts.onKeyDown(name, &context, [this, name] { m_fired << name.rawValue; });
    }

    /// The names that fired since the last call. Keys arrive in order, so a last hotkey proves that no more will come.
    QStringList fired() {
        desktop.press("Pause");
        EXPECT_TRUE(waitUntil([this] { return m_sawMarker; }));
        m_sawMarker = false;
        return std::exchange(m_fired, {});
    }

    QStringList firedBy(const QString& keys) {
        settle();
        desktop.press(keys);
        return fired();
    }

    /// Lets the grabs catch up with what the test has changed.
    static void settle() { QCoreApplication::processEvents(); }

    TestDesktop& desktop = TestDesktop::current();
    KeyboardShortcuts& shortcuts = KeyboardShortcuts::shared();
    QObject context;

private:
    QStringList m_fired;
    bool m_sawMarker = false;
};

TEST_F(KeyboardShortcutsTest, FollowsWhatIsStored) {
    auto& defaults = UserDefaults::standard();
    EXPECT_THAT(firedBy("super+shift+d super+shift+d super+d"), ElementsAre("first", "first"));

    shortcuts.setShortcut(first, Shortcut::fromString("Ctrl+Alt+Space"));
    EXPECT_EQ(defaults.value("shortcut.first"), "Ctrl+Alt+Space");
    EXPECT_THAT(firedBy("super+shift+d ctrl+alt+space"), ElementsAre("first"));

    shortcuts.setShortcut(first, std::nullopt);
    EXPECT_TRUE(defaults.value("shortcut.first").isNull());
    EXPECT_THAT(firedBy("super+shift+d ctrl+alt+space"), IsEmpty());

    shortcuts.reset(first);
    defaults.setValue("shortcut.second", "F6");
    EXPECT_THAT(firedBy("super+shift+d F6"), ElementsAre("first", "second"));
    EXPECT_FALSE(defaults.contains("shortcut.first"));

    defaults.setValue("shortcut.first", 7);
    EXPECT_EQ(shortcuts.shortcut(first), Shortcut::fromString(first.defaultShortcut));
}

TEST_F(KeyboardShortcutsTest, OfTwoNamesOnlyTheOneRecordedLastFires) {
    const auto combination = shortcuts.shortcut(first);
    shortcuts.setShortcut(second, combination);
    EXPECT_THAT(firedBy("super+shift+d"), ElementsAre("second"));
    shortcuts.setShortcut(first, combination);
    EXPECT_THAT(firedBy("super+shift+d"), ElementsAre("first"));
    shortcuts.disable(first);
    EXPECT_THAT(firedBy("super+shift+d"), ElementsAre("second"));
}

TEST_F(KeyboardShortcutsTest, FiresUnderLocksAndOnceWhileHeld) {
    EXPECT_THAT(firedBy("Caps_Lock super+shift+40 Num_Lock super+shift+40 Caps_Lock super+shift+40 Num_Lock"),
                ElementsAre("first", "first", "first"));

    desktop.run({"xset", "r", "rate", "20", "100"});
    const auto restoreRate = qScopeGuard([&] { desktop.run({"xset", "r", "rate"}); });
    desktop.run({"xdotool", "keydown", "super+shift+d", "sleep", "0.3", "keyup", "d", "keyup", "super+shift"});
    EXPECT_THAT(fired(), ElementsAre("first"));
}

TEST_F(KeyboardShortcutsTest, FollowsTheKeyboardLayout) {
    shortcuts.setShortcut(first, Shortcut::fromString("Super+A"));
    shortcuts.setShortcut(second, Shortcut::fromString("Super+Shift+1"));
    EXPECT_THAT(firedBy("super+38"), ElementsAre("first"));
    const auto restoreLayout = qScopeGuard([&] { desktop.setKeyboardLayout("us"); });

    // Keys are pressed by position: 10 is the first of the number row, 24 the American Q and 38 the American A.
    const std::pair<const char*, const char*> cases[] = {{"fr", "24"}, {"ru", "38"}, {"ru,fr", "24"}};
    for (const auto& [layout, keyA] : cases) {
        desktop.setKeyboardLayout(layout);
        fired();
        EXPECT_THAT(firedBy(QString("super+%1 super+shift+10").arg(keyA)), ElementsAre("first", "second")) << layout;
    }
}

TEST_F(KeyboardShortcutsTest, KeysReachTheFocusedWindowWhenNobodyListens) {
    QLineEdit field;
    field.show();
    field.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return field.hasFocus(); }));
    const auto isTyped = [&](const QString& key) {
        field.clear();
        settle();
        desktop.press(key + " period");
        EXPECT_TRUE(waitUntil([&] { return field.text().endsWith('.'); }));
        return field.text().startsWith(key);
    };

    shortcuts.setShortcut(second, Shortcut::fromString("X"));
    EXPECT_FALSE(isTyped("x"));
    auto suspension = shortcuts.suspend();
    EXPECT_TRUE(isTyped("x"));
    suspension.reset();
    EXPECT_FALSE(isTyped("x"));

    GlobalHotkeyManager manager;
    auto feature = std::make_unique<QObject>();
    shortcuts.setShortcut(hotkeys::captureWindow, Shortcut::fromString("Y"));
    manager.on(hotkeys::captureWindow, feature.get(), [] {});
    manager.disableAll();
    EXPECT_TRUE(isTyped("y"));
    shortcuts.enable(hotkeys::captureWindow);
    EXPECT_FALSE(isTyped("y"));
    feature.reset();
    EXPECT_TRUE(isTyped("y"));
}

TEST_F(KeyboardShortcutsTest, KnowsWhatTheWindowManagerHolds) {
    const Shortcut closeWindow = *Shortcut::fromString("Alt+F4");
    testing::internal::CaptureStderr();
    shortcuts.setShortcut(second, closeWindow);
    settle();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("Alt+F4 is held by another program"));

    EXPECT_EQ(shortcuts.isHeldByDesktop(closeWindow), true);
    EXPECT_EQ(shortcuts.isHeldByDesktop(*shortcuts.shortcut(first)), false);
    EXPECT_TRUE(waitUntil([&] { return shortcuts.isHeldByDesktop(*Shortcut::fromString("Super+Shift+J")) == false; }));
    EXPECT_THAT(firedBy("super+shift+d"), ElementsAre("first"));
}

TEST_F(KeyboardShortcutsTest, LearnsWhatAnotherProgramHoldsOnceForEachKeymapAndWhenAskedAgain) {
    const Shortcut combination = *Shortcut::fromString("Ctrl+Alt+Super+J");
    const auto isHeld = [&](const Shortcut& shortcut) { return shortcuts.isHeldByDesktop(shortcut); };
    const QString display = desktop.environment().value("DISPLAY");
    {
        const OtherWindow other{display, {0, 0, 10, 10}, Qt::black};
        other.holdKeys(combination.modifiers);
        EXPECT_EQ(isHeld(combination), std::nullopt);
        ASSERT_TRUE(waitUntil([&] { return isHeld(combination) == true; }));
        shortcuts.setShortcut(second, combination);
        settle();
    }
    // Asking again asks the server nothing, so the program that has gone is not noticed until it is learnt again,
    // and the answer stands meanwhile. Then the combination that was wanted here is taken.
    EXPECT_EQ(isHeld(combination), true);
    shortcuts.learnDesktopGrabsAgain();
    EXPECT_EQ(isHeld(combination), true);
    EXPECT_TRUE(waitUntil([&] { return isHeld(combination) == false; }));
    EXPECT_THAT(firedBy("ctrl+alt+super+j"), ElementsAre("second"));

    const Shortcut other = *Shortcut::fromString("Ctrl+Shift+Super+K");
    {
        const OtherWindow holder{display, {0, 0, 10, 10}, Qt::black};
        holder.holdKeys(other.modifiers);
        ASSERT_TRUE(waitUntil([&] { return isHeld(other) == true; }));
    }
    const auto restoreLayout = qScopeGuard([&] { desktop.setKeyboardLayout("us"); });
    desktop.setKeyboardLayout("fr");
    EXPECT_TRUE(waitUntil([&] { return isHeld(other) == false; }));
}

} // namespace
} // namespace tolva
