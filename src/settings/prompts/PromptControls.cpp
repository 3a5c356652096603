#include "settings/prompts/PromptControls.h"

#include "prompts/PromptHotkeyManager.h"
#include "settings/prompts/PromptText.h"
#include "settings/shortcuts/ShortcutRecorderField.h"
#include "ui/Alert.h"

namespace tolva {

using namespace DesignTokens;

Button* primaryPillButton(const QString& title, Action action) {
    return button(title, std::move(action))
        ->textFont(Font{12.5}.semibold())
        ->foreground(cardBackground)
        ->fill(textPrimary.opacity(0.9), textPrimary)
        ->padding(16, 0)
        ->fixedHeight(34)
        ->cornerRadius(8)
        ->animatesHover();
}

SearchField* promptSearchField(std::function<void(const QString&)> onChange) {
    auto* search = new SearchField{"Search prompts and aliases…", std::move(onChange)};
    search->padding(12, 0)->fixedHeight(34)->stack()->setSpacing(8);
    return search;
}

Label* smallHeading(const QString& title) {
    return label(title.toUpper(), Font{10.5}.semibold(), textTertiary);
}

Button* promptHotkeyField(const AIAction& prompt, const PromptPersisting& prompts) {
    return shortcutRecorderField({PromptHotkeyManager::hotkeyName(prompt.id), shortName(prompt), prompt.icon}, prompts);
}

void confirmPromptDeletion(QWidget* parent, const AIAction& prompt, Action remove) {
    confirmDestructive(parent, "Delete “" + shortName(prompt) + "”?",
                       "The prompt, its alias, and its hotkey are removed. This can't be undone.", "Delete",
                       std::move(remove));
}

} // namespace tolva
