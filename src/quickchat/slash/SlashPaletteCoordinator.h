#pragma once

#include "core/Async.h"
#include "quickchat/slash/SlashCommand.h"

namespace tolva {

class PromptPersisting;

/// The state behind the "/" palette, and what a chosen prompt leaves for the next message.
class SlashPaletteCoordinator : public QObject {
    Q_OBJECT

public:
    /// The text that is selected in the frontmost application.
    using SelectionProvider = std::function<Task<std::optional<QString>>(std::stop_token)>;

    SlashPaletteCoordinator(const PromptPersisting& promptStore, SelectionProvider selectionProvider);

    bool isOpen() const { return m_isOpen; }
    const QList<SlashCommand>& commands() const { return m_commands; }
    qsizetype selectedIndex() const { return m_selectedIndex; }
    /// How many of the first commands were used recently; none while a query filters them.
    qsizetype recentCount() const { return m_recentCount; }
    /// What was written before the slash.
    const QString& content() const { return m_content; }

    const std::optional<QString>& pendingModelOverride() const { return m_pendingModelOverride; }
    std::optional<QString> takePendingModelOverride();
    const std::optional<AIAction>& attachedPrompt() const { return m_attachedPrompt; }
    std::optional<AIAction> takeAttachedPrompt() { return std::exchange(m_attachedPrompt, std::nullopt); }

    /// Opens, filters or closes the palette for the composer's new text.
    void setCurrentInput(const QString& text);
    void setSelectedIndex(qsizetype index);

    /// Sends the `content` with the prompt attached. Without content, puts its filled template into the composer.
    void select(SlashCommand command);

    // These say whether they consumed their key.
    bool moveSelectionUp() { return moveSelection(-1); }
    bool moveSelectionDown() { return moveSelection(1); }
    bool confirmSelection();
    bool dismiss();

    /// Also forgets the attached prompt and the pending model.
    void reset();

signals:
    void changed();
    /// By a key, as opposed to the pointer. Follows `changed`.
    void selectionMoved();

    void inputRequested(const QString& text);
    void sendRequested();

private:
    void refresh();
    bool moveSelection(int step);
    Task<> insertTemplate(AIAction prompt, std::stop_token stop);

    const PromptPersisting& m_promptStore;
    SelectionProvider m_selectionProvider;
    QString m_currentInput;
    bool m_isOpen = false;
    QList<SlashCommand> m_commands;
    qsizetype m_selectedIndex = 0;
    qsizetype m_recentCount = 0;
    QString m_content;
    std::optional<QString> m_pendingModelOverride;
    std::optional<AIAction> m_attachedPrompt;
    TaskScope m_insertion;
};

/// What the clipboard holds. It is not read unless the prompt's template asks for it.
Task<QString> clipboardTextFor(AIAction prompt, std::stop_token stop);

} // namespace tolva
