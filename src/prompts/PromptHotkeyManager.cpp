#include "prompts/PromptHotkeyManager.h"

#include "core/Logger.h"
#include "core/UUID.h"

namespace tolva {
namespace {

const Logger logger{"PromptHotkey"};

} // namespace

void PromptHotkeyManager::start() {
    connect(&m_store, &PromptPersisting::actionsChanged, this, &PromptHotkeyManager::refresh, Qt::UniqueConnection);
    refresh();
}

ShortcutName PromptHotkeyManager::hotkeyName(const QUuid& id) {
    return {"prompt." + UUID::text(id)};
}

QList<AIAction> PromptHotkeyManager::actionsWithHotkeys(const QList<AIAction>& actions) {
    QList<AIAction> result = actions;
    result.removeIf(
        [](const AIAction& action) { return !KeyboardShortcuts::shared().shortcut(hotkeyName(action.id)); });
    return result;
}

void PromptHotkeyManager::refresh() {
    QSet<QUuid> ids;
    for (const AIAction& action : m_store.actions())
        ids.insert(action.id);
    const QSet<QUuid> previous = std::exchange(m_registered, ids);

    KeyboardShortcuts& shortcuts = KeyboardShortcuts::shared();
    for (const QUuid& id : ids - previous)
        shortcuts.onKeyDown(hotkeyName(id), this, [this, id] { pressed(id); });
    // The recorded combination stays: a prompt that sync takes away and brings back keeps its hotkey, and deleting
    // a prompt in the settings clears it there.
    for (const QUuid& id : previous - ids)
        shortcuts.removeHandlers(hotkeyName(id));
}

void PromptHotkeyManager::pressed(const QUuid& id) {
    const auto action = m_store.action(id);
    if (!action)
        return;
    logger.info("Prompt hotkey pressed: " + action->name);
    emit runRequested(*action);
}

} // namespace tolva
