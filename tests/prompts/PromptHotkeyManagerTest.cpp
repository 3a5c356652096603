#include "prompts/PromptHotkeyManager.h"

#include "prompts/PromptStore.h"
#include "support/TestDesktop.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace tolva::test {
namespace {

TEST(PromptHotkeyManager, AGonePromptStopsAnsweringAndKeepsItsHotkeyForItsReturn) {
    PromptStore store;
    PromptHotkeyManager manager{store};
    QStringList runs;
    QObject::connect(&manager, &PromptHotkeyManager::runRequested,
                     [&](const AIAction& action) { runs.append(action.name); });
    manager.start();

    AIAction mine{.id = QUuid::createUuid(), .name = "Mine", .isHidden = true};
    const AIAction other = AIAction::builtIns().first();
    const auto record = [](const AIAction& action, const char* keys) {
        KeyboardShortcuts::shared().setShortcut(PromptHotkeyManager::hotkeyName(action.id), Shortcut::fromString(keys));
        // The combination is grabbed on the next turn of the event loop.
        QCoreApplication::processEvents();
    };
    // Keys arrive in order, so once the last one has run, any earlier one that was answered has run too.
    const auto press = [&](QStringList keys) {
        const QString last = keys.takeLast();
        for (const QString& key : keys)
            TestDesktop::current().press(key);
        const qsizetype before = runs.size();
        TestDesktop::current().press(last);
        EXPECT_TRUE(waitUntil([&] { return runs.size() > before && runs.last() == other.name; }));
    };

    store.setActions(AIAction::builtIns() + QList{mine});
    record(mine, "Super+J");
    record(other, "Super+K");
    press({"super+j", "super+k"});
    EXPECT_EQ(PromptHotkeyManager::actionsWithHotkeys(store.actions()), (QList{other, mine}));

    store.setActions(AIAction::builtIns());
    press({"super+j", "super+k"});
    EXPECT_EQ(KeyboardShortcuts::shared().shortcut(PromptHotkeyManager::hotkeyName(mine.id)),
              Shortcut::fromString("Super+J"));

    mine.name = "Back again";
    store.setActions(AIAction::builtIns() + QList{mine});
    press({"super+j", "super+k"});
    EXPECT_EQ(runs, (QStringList{"Mine", other.name, other.name, "Back again", other.name}));
    KeyboardShortcuts::shared().reset(PromptHotkeyManager::hotkeyName(mine.id));
    KeyboardShortcuts::shared().reset(PromptHotkeyManager::hotkeyName(other.id));
}

} // namespace
} // namespace tolva::test
