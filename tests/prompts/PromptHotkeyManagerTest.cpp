#include "prompts/PromptHotkeyManager.h"

#include "prompts/PromptStore.h"
#include "support/TestDesktop.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace tolva::test {
namespace {

TEST(PromptHotkeyManager, HotkeysFollowTheLibrary) {
    PromptStore store;
    PromptHotkeyManager manager{store};
    QStringList runs;
    QObject::connect(&manager, &PromptHotkeyManager::runRequested,
                     [&](const AIAction& action) { runs.append(action.name); });
    manager.start();

    AIAction mine{.id = QUuid::createUuid(), .name = "Mine", .isHidden = true};
    const auto recordAndPress = [&](const QString& keys) {
        KeyboardShortcuts::shared().setShortcut(PromptHotkeyManager::hotkeyName(mine.id), Shortcut::fromString(keys));
        // The combination is grabbed on the next turn of the event loop.
        QCoreApplication::processEvents();
        const qsizetype before = runs.size();
        TestDesktop::current().press(keys.toLower());
        EXPECT_TRUE(waitUntil([&] { return runs.size() > before; }));
    };

    store.setActions(AIAction::builtIns() + QList{mine});
    recordAndPress("Super+J");
    EXPECT_EQ(PromptHotkeyManager::actionsWithHotkeys(store.actions()), QList{mine});

    store.setActions(AIAction::builtIns());
    mine.name = "Back again";
    store.setActions({mine});
    EXPECT_TRUE(PromptHotkeyManager::actionsWithHotkeys(store.actions()).isEmpty());

    recordAndPress("Super+K");
    EXPECT_EQ(runs, (QStringList{"Mine", "Back again"}));
}

} // namespace
} // namespace tolva::test
