#include "quickchat/slash/SlashPaletteCoordinator.h"

#include "platform/Clipboard.h"
#include "prompts/PromptPersisting.h"
#include "prompts/TemplateResolver.h"
#include "quickchat/slash/SlashCommandRecents.h"

namespace tolva {

SlashPaletteCoordinator::SlashPaletteCoordinator(const PromptPersisting& promptStore,
                                                 SelectionProvider selectionProvider)
    : m_promptStore(promptStore), m_selectionProvider(std::move(selectionProvider)) {
    connect(&promptStore, &PromptPersisting::actionsChanged, this, &SlashPaletteCoordinator::refresh);
}

std::optional<QString> SlashPaletteCoordinator::takePendingModelOverride() {
    auto model = std::exchange(m_pendingModelOverride, std::nullopt);
    emit changed();
    return model;
}

void SlashPaletteCoordinator::setCurrentInput(const QString& text) {
    m_insertion.cancel(); // A template that is still being filled must not replace what was typed since.
    m_currentInput = text;
    refresh();
}

void SlashPaletteCoordinator::refresh() {
    const auto parsed = SlashCommand::parseQuery(m_currentInput);
    if (!parsed && !m_isOpen)
        return;

    m_isOpen = parsed.has_value();
    m_content = parsed ? parsed->content : QString{};
    m_commands.clear();
    m_recentCount = 0;
    if (parsed) {
        m_commands = SlashCommand::rank(SlashCommand::commands(m_promptStore.actions()), parsed->query,
                                        SlashCommandRecents::ids());
        if (parsed->query.trimmed().isEmpty()) {
            const auto [recent, rest] = SlashCommandRecents::partition(m_commands);
            m_commands = recent + rest;
            m_recentCount = recent.size();
        }
    }
    m_selectedIndex = std::min(m_selectedIndex, std::max<qsizetype>(m_commands.size() - 1, 0));
    emit changed();
}

void SlashPaletteCoordinator::setSelectedIndex(qsizetype index) {
    if (index >= 0 && index < m_commands.size() && std::exchange(m_selectedIndex, index) != index)
        emit changed();
}

bool SlashPaletteCoordinator::moveSelection(int step) {
    const qsizetype count = m_commands.size();
    if (count == 0)
        return false;
    setSelectedIndex((m_selectedIndex + step + count) % count);
    emit selectionMoved();
    return true;
}

bool SlashPaletteCoordinator::confirmSelection() {
    if (m_commands.isEmpty())
        return false;
    select(m_commands.at(m_selectedIndex));
    return true;
}

bool SlashPaletteCoordinator::dismiss() {
    if (!m_isOpen)
        return false;
    emit inputRequested({});
    return true;
}

void SlashPaletteCoordinator::select(SlashCommand command) {
    SlashCommandRecents::record(command.id);
    if (command.prompt.modelOverride) {
        m_pendingModelOverride = command.prompt.modelOverride;
        emit changed();
    }
    if (m_content.isEmpty()) {
        insertTemplate(std::move(command.prompt), m_insertion.restart());
        return;
    }
    m_attachedPrompt = std::move(command.prompt);
    emit inputRequested(QString{m_content});
    emit sendRequested();
}

Task<> SlashPaletteCoordinator::insertTemplate(AIAction prompt, std::stop_token stop) {
    const auto selection = co_await m_selectionProvider(stop);
    const QString clipboard = co_await clipboardTextFor(prompt, stop);
    emit inputRequested(
        TemplateResolver::resolve(prompt.userMessageTemplate, {selection.value_or(QString{}), clipboard}));
}

void SlashPaletteCoordinator::reset() {
    m_attachedPrompt.reset();
    takePendingModelOverride();
    setCurrentInput({});
}

Task<QString> clipboardTextFor(AIAction prompt, std::stop_token stop) {
    if (!prompt.userMessageTemplate.contains("{{clipboard}}"))
        co_return QString{};
    co_return (co_await readClipboardText(ClipboardKind::clipboard, stop)).value_or(QString{});
}

} // namespace tolva
