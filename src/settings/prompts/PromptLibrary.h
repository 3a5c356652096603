#pragma once

#include "core/Result.h"
#include "prompts/AIAction.h"

namespace tolva {

class PromptStore;

/// What the Prompts pane can do to the library. An id that is not in it changes nothing.
class PromptLibrary {
public:
    explicit PromptLibrary(PromptStore& store) : m_store(store) {}

    const PromptStore& store() const { return m_store; }

    /// Appends a new prompt and returns its id.
    QUuid createPrompt() const;
    /// Replaces the stored prompt, all but its `syncExtras`, and writes the file at once. If that fails, the edit
    /// holds all the same until Tolva quits.
    Result<> saveEdited(AIAction edited) const;
    /// Its hotkey goes with it.
    void deletePrompt(const QUuid& id) const;
    /// The copy follows its source, and has neither alias nor hotkey.
    void duplicatePrompt(const QUuid& id) const;
    void movePrompt(const QUuid& id, int offset) const;
    void toggleHidden(const QUuid& id) const;
    /// Takes the alias from any other prompt that has it. A text without letters or digits removes the alias.
    void commitAlias(const QString& text, const QUuid& id) const;

private:
    void change(const QUuid& id, const std::function<void(QList<AIAction>& prompts, qsizetype index)>& edit) const;

    PromptStore& m_store;
};

} // namespace tolva
