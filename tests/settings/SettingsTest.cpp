#include "platform/GlobalHotkeyManager.h"
#include "prompts/PromptHotkeyManager.h"
#include "prompts/PromptStore.h"
#include "settings/SettingsNavigation.h"
#include "settings/controls/AccountAvatar.h"
#include "settings/shortcuts/ShortcutConflicts.h"
#include "settings/shortcuts/ShortcutsTab.h"
#include "support/OtherWindow.h"
#include "support/TestDesktop.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace tolva::test {
namespace {

TEST(SettingsNavigation, GoingSomewhereNewDropsTheWayForwardAndStayingChangesNothing) {
    using enum SettingsSection;
    SettingsNavigation navigation;
    navigation.goBack();
    navigation.navigate(sharing);
    navigation.navigate(dictation);
    navigation.goBack();
    navigation.navigate(sharing);
    EXPECT_TRUE(navigation.canGoForward());

    navigation.navigate(models);
    EXPECT_FALSE(navigation.canGoForward());
    for (const SettingsSection earlier : {sharing, general, general}) {
        navigation.goBack();
        EXPECT_EQ(navigation.selection(), earlier);
    }
}

TEST(ShortcutConflicts, BlocksPlainKeysAndNamesWhoElseHasACombination) {
    const PromptStore prompts;
    const AIAction prompt = prompts.actions().first();
    KeyboardShortcuts::shared().setShortcut(PromptHotkeyManager::hotkeyName(prompt.id),
                                            Shortcut::fromString("Ctrl+Alt+P"));
    // Kept by a prompt that sync took away, for when it comes back.
    KeyboardShortcuts::shared().setShortcut(PromptHotkeyManager::hotkeyName(QUuid::createUuid()),
                                            Shortcut::fromString("Ctrl+Alt+G"));

    const std::tuple<const char*, QString, bool> cases[] = {
        {"F5", "", false},
        {"Ctrl+Alt+Space", "", false},
        {"Shift+A", "Add Super, Alt or Ctrl", true},
        {"Super+Shift+D", "Already used by Quick Chat.", false},
        {"Ctrl+Alt+P", "Already used by the “" + prompt.name + "” prompt.", false},
        {"Ctrl+Alt+G", "", false},
        {"Ctrl+V", "Tolva sends this combo itself", false},
        {"Alt+Tab", "Your desktop uses this combo itself", false},
    };
    // What the desktop holds is learnt in the background.
    const Shortcut switchWindows = *Shortcut::fromString("Alt+Tab");
    ASSERT_TRUE(waitUntil([&] { return KeyboardShortcuts::shared().isHeldByDesktop(switchWindows) == true; }));
    for (const auto& [keys, start, isBlocking] : cases) {
        const auto note = ShortcutConflicts::note(*Shortcut::fromString(keys), hotkeys::toggleDictation, prompts);
        ASSERT_EQ(note.has_value(), !start.isEmpty()) << keys;
        EXPECT_TRUE(!note || (note->text.startsWith(start) && note->isBlocking == isBlocking)) << keys;
    }
}

TEST(ShortcutsTab, SaysQuickPromptActionsIsIdleWhileTheToolbarShowsOnItsOwn) {
    const PromptStore prompts;
    const ShortcutsTab tab{prompts, [](SettingsSection) {}};
    const auto idleRows = [&] {
        return std::ranges::count_if(tab.findChildren<QLabel*>(), [&](const QLabel* label) {
            return label->isVisibleTo(&tab) && label->text().contains("so this shortcut is idle");
        });
    };
    const std::pair<QJsonValue, int> cases[] = {
        {QJsonValue::Undefined, 1}, {"hotkey", 0}, {"Hotkey", 1}, {"hotkey", 0}, {"auto", 1},
    };
    for (const auto& [trigger, count] : cases) {
        UserDefaults::standard().setValue("quickActionsTrigger", trigger);
        EXPECT_EQ(idleRows(), count) << trigger.toString().toStdString();
    }
}

TEST(ShortcutsTab, LearnsAgainEachTimeItIsShownWhetherTheDesktopHoldsACombination) {
    const PromptStore prompts;
    const Shortcut combination = *Shortcut::fromString("Ctrl+Alt+Super+L");
    KeyboardShortcuts::shared().setShortcut(hotkeys::toggleDictation, combination);
    ShortcutsTab tab{prompts, [](SettingsSection) {}};
    const auto warns = [&] {
        return std::ranges::any_of(tab.findChildren<QLabel*>(), [&](const QLabel* label) {
            return label->isVisibleTo(&tab) && label->text().startsWith("Your desktop uses this combo");
        });
    };
    auto holder = std::make_unique<OtherWindow>(TestDesktop::current().environment().value("DISPLAY"),
                                                QRect{0, 0, 10, 10}, Qt::black);
    holder->holdKeys(combination.modifiers);
    tab.show();
    ASSERT_TRUE(waitUntil(warns));

    holder.reset();
    tab.hide();
    tab.show();
    EXPECT_TRUE(waitUntil([&] { return !warns(); }));
}

TEST(AccountAvatar, TakesInitialsFromTheNameElseTheAddress) {
    EXPECT_EQ(AccountAvatar::initials({.displayName = " north  star light"}), "NS");
    EXPECT_EQ(AccountAvatar::initials({.email = "x@example.com", .displayName = "  "}), "X");
    EXPECT_EQ(AccountAvatar::initials({}), "");
}

} // namespace
} // namespace tolva::test
