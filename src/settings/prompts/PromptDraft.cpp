#include "settings/prompts/PromptDraft.h"

#include "prompts/PromptHotkeyManager.h"

#include <QRegularExpression>

namespace tolva {

QString PromptDraft::summaryLine() const {
    QStringList parts{m_draft.isHidden ? "Hidden from the toolbar" : "Tolva Actions toolbar"};
    if (const auto alias = AIAction::normalizedAlias(m_draft.alias))
        parts.append('/' + *alias);
    if (const auto shortcut = KeyboardShortcuts::shared().shortcut(PromptHotkeyManager::hotkeyName(m_original.id)))
        parts.append(shortcut->displayText());
    return parts.join("  ·  ");
}

void PromptDraft::setOriginal(const AIAction& original) {
    m_original = original;
    set(&AIAction::syncExtras, original.syncExtras);
}

void PromptDraft::revert() {
    m_draft = m_original;
    emit changed();
}

void PromptDraft::insertSelectionToken() {
    const QString& text = m_draft.userMessageTemplate;
    if (!text.contains(selectedTextPlaceholder))
        set(&AIAction::userMessageTemplate, (text.isEmpty() ? text : text + '\n') + selectedTextPlaceholder);
}

AIAction PromptDraft::tidyForSaving() {
    static const QRegularExpression blank{R"(\A\h*\z)"};
    m_draft = normalized();
    if (blank.match(m_draft.name).hasMatch())
        m_draft.name = "Untitled Prompt";
    emit changed();
    return m_draft;
}

Binding<QString> PromptDraft::aliasField() {
    return {[this] { return m_draft.alias.value_or(""); }, [this](const QString& text) { set(&AIAction::alias, text); },
            this, &PromptDraft::changed};
}

Binding<bool> PromptDraft::isShown() {
    return {[this] { return !m_draft.isHidden; }, [this](bool isOn) { set(&AIAction::isHidden, !isOn); }, this,
            &PromptDraft::changed};
}

AIAction PromptDraft::normalized() const {
    AIAction prompt = m_draft;
    prompt.alias = AIAction::normalizedAlias(prompt.alias);
    return prompt;
}

} // namespace tolva
