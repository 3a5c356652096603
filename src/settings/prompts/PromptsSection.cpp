#include "settings/prompts/PromptsSection.h"

#include "prompts/PromptStore.h"
#include "settings/prompts/PromptEditor.h"
#include "settings/prompts/PromptList.h"
#include "ui/ViewSwitcher.h"

namespace tolva {

PromptsSection::PromptsSection(PromptStore& store) : m_library(store), m_switcher(new ViewSwitcher) {
    add(m_switcher->filling());
    showList();
    connect(&store, &PromptStore::actionsChanged, this, [this] {
        if (m_editingID && !m_library.store().action(*m_editingID))
            showList();
    });
}

void PromptsSection::applyRoute(const SettingsRoute& route) {
    if (route.kind == SettingsRoute::Kind::newPrompt)
        createPrompt();
    else if (route.kind == SettingsRoute::Kind::editPrompt)
        openEditor(route.promptID);
}

void PromptsSection::createPrompt() {
    m_searchText.clear();
    openEditor(m_library.createPrompt());
}

void PromptsSection::openEditor(const QUuid& id) {
    const auto prompt = m_library.store().action(id);
    if (!prompt || m_editingID == id)
        return;
    m_editingID = id;
    auto* editor = new PromptEditor{m_library, *prompt};
    connect(editor, &PromptEditor::closeRequested, this, &PromptsSection::showList);
    m_switcher->setView(editor, {.offset = {qreal(width()), 0}}, switchingCurve());
    editor->setFocus();
}

void PromptsSection::showList() {
    const bool leavesEditor = std::exchange(m_editingID, {}).has_value();
    auto* list = new PromptList{m_library, m_searchText};
    connect(list, &PromptList::searchChanged, this, [this](const QString& text) { m_searchText = text; });
    connect(list, &PromptList::openRequested, this, &PromptsSection::openEditor);
    connect(list, &PromptList::createRequested, this, &PromptsSection::createPrompt);
    m_switcher->setView(list, {}, switchingCurve());
    if (leavesEditor)
        list->setFocus();
}

Curve PromptsSection::switchingCurve() const {
    return Curve::easeInOut(isVisible() ? 180ms : 0ms);
}

} // namespace tolva
