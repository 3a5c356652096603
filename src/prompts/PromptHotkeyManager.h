#pragma once

#include "platform/KeyboardShortcuts.h"
#include "prompts/PromptPersisting.h"

#include <QSet>

namespace tolva {

/// Keeps one global hotkey per prompt, following the library as it changes. A prompt that goes stops answering its
/// shortcut, which stays recorded for when it comes back.
class PromptHotkeyManager : public QObject {
    Q_OBJECT

public:
    explicit PromptHotkeyManager(PromptPersisting& store) : m_store(store) {}

    void start();

    /// The name under which a prompt's shortcut is recorded.
    static ShortcutName hotkeyName(const QUuid& id);

    /// The prompts that have a shortcut, in the order given.
    static QList<AIAction> actionsWithHotkeys(const QList<AIAction>& actions);

signals:
    /// The prompt's hotkey was pressed.
    void runRequested(const tolva::AIAction& action);

private:
    void refresh();
    void pressed(const QUuid& id);

    PromptPersisting& m_store;
    QSet<QUuid> m_registered;
};

} // namespace tolva
