#include "settings/prompts/PromptLibrary.h"

#include "prompts/PromptHotkeyManager.h"
#include "prompts/PromptStore.h"
#include "settings/prompts/PromptText.h"

namespace tolva {

QUuid PromptLibrary::createPrompt() const {
    const AIAction prompt{
        .id = QUuid::createUuid(),
        .name = "New Prompt",
        .icon = "sparkles",
        .systemPrompt = "You are a helpful assistant. Respond with only the result, no preamble.",
    };
    m_store.setActions(m_store.actions() + QList{prompt});
    return prompt.id;
}

Result<> PromptLibrary::saveEdited(AIAction edited) const {
    if (!m_store.action(edited.id))
        return {};
    change(edited.id, [&](QList<AIAction>& prompts, qsizetype index) {
        edited.alias = AIAction::normalizedAlias(edited.alias);
        edited.syncExtras = prompts[index].syncExtras;
        prompts[index] = edited;
    });
    return m_store.save();
}

void PromptLibrary::deletePrompt(const QUuid& id) const {
    change(id, [&](QList<AIAction>& prompts, qsizetype index) {
        KeyboardShortcuts::shared().reset(PromptHotkeyManager::hotkeyName(id));
        prompts.removeAt(index);
    });
}

void PromptLibrary::duplicatePrompt(const QUuid& id) const {
    change(id, [](QList<AIAction>& prompts, qsizetype index) {
        AIAction copy = prompts[index];
        copy.id = QUuid::createUuid();
        copy.name = uniqueCopyName(copy.name, prompts);
        copy.alias.reset();
        prompts.insert(index + 1, copy);
    });
}

void PromptLibrary::movePrompt(const QUuid& id, int offset) const {
    change(id, [offset](QList<AIAction>& prompts, qsizetype index) {
        if (const qsizetype target = index + offset; target >= 0 && target < prompts.size())
            prompts.swapItemsAt(index, target);
    });
}

void PromptLibrary::toggleHidden(const QUuid& id) const {
    change(id, [](QList<AIAction>& prompts, qsizetype index) { prompts[index].isHidden = !prompts[index].isHidden; });
}

void PromptLibrary::commitAlias(const QString& text, const QUuid& id) const {
    change(id, [alias = AIAction::normalizedAlias(text)](QList<AIAction>& prompts, qsizetype index) {
        for (AIAction& other : prompts) {
            if (other.alias == alias)
                other.alias.reset();
        }
        prompts[index].alias = alias;
    });
}

void PromptLibrary::change(const QUuid& id, const std::function<void(QList<AIAction>&, qsizetype)>& edit) const {
    QList<AIAction> prompts = m_store.actions();
    const auto found = std::ranges::find(prompts, id, &AIAction::id);
    if (found == prompts.end())
        return;
    edit(prompts, found - prompts.begin());
    m_store.setActions(std::move(prompts));
}

} // namespace tolva
