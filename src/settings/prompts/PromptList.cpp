#include "settings/prompts/PromptList.h"

#include "platform/KeyboardShortcuts.h"
#include "prompts/PromptStore.h"
#include "settings/controls/SettingsControls.h"
#include "settings/prompts/PromptControls.h"
#include "settings/prompts/PromptLibraryRow.h"
#include "settings/prompts/PromptText.h"
#include "ui/Keys.h"
#include "ui/Kit.h"

#include <QShortcut>

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr int cardPadding = 16;

Surface* promptsPlaceholder(const QString& symbol, const QString& title, const QString& message,
                            const QString& actionTitle, Action action) {
    return vstack(12,
                  {
                      icon(symbol, 24, textTertiary),
                      label(title, Font{14}.semibold(), textPrimary),
                      helperText(message)->centered()->maxWidth(360),
                      pillButton(actionTitle, std::move(action))->fixedWidth(150),
                  })
        ->alignment(Qt::AlignHCenter)
        ->padding(cardPadding, 32)
        ->fillWidth()
        ->fill(cardBackground, 12)
        ->border(border);
}

} // namespace

PromptList::PromptList(PromptLibrary library, const QString& searchText) : m_library(library) {
    const Action create = [this] { emit createRequested(); };
    m_search = promptSearchField([this](const QString& text) { emit searchChanged(text); });
    m_search->field()->setText(searchText);
    Button* newPrompt =
        primaryPillButton("New Prompt", create)->symbol("plus", 11)->spacing(5)->help("Create a new prompt (Ctrl+N)");
    onKey(this, Qt::CTRL | Qt::Key_N, create)->setAutoRepeat(false);

    // The rows' hover fill reaches beyond the columns, and the lines between them do not.
    Surface* rows = vstack(1)->separated(DesignTokens::divider, PromptLibraryRow::overhang)->assign(m_column);
    Surface* card = vstack(0, {promptColumnHeader(), rows})
                        ->padding(cardPadding - PromptLibraryRow::overhang, 4)
                        ->fill(cardBackground, 12)
                        ->border(DesignTokens::border);
    add(new SettingsForm{
        "Prompts",
        {
            hstack(12, {m_search, newPrompt})->padding(4, 0),
            vstack(0)->assign(m_placeholder),
            vstack(24, {card, box(helperText({})->assign(m_summary))->padding(cardPadding, 0)})->assign(m_card),
        }});
    // A click anywhere takes the keyboard from an alias field, which ends its edit.
    setFocusPolicy(Qt::ClickFocus);

    follow(&library.store(), &PromptStore::actionsChanged, this, [this] { refresh(); });
    connect(this, &PromptList::searchChanged, this, &PromptList::refresh);
    connect(&KeyboardShortcuts::shared(), &KeyboardShortcuts::shortcutChanged, this,
            [this] { m_summary->setText(librarySummary(m_library.store().actions())); });
}

void PromptList::refresh() {
    updateRows();
    const bool hasRows = std::ranges::any_of(m_rows, [](const QWidget* row) { return !row->isHidden(); });
    m_card->shown(hasRows);
    m_placeholder->setViews({hasRows ? nullptr : placeholder()})->shown(!hasRows);
    m_summary->setText(librarySummary(m_library.store().actions()));
}

void PromptList::updateRows() {
    const QList<AIAction> prompts = m_library.store().actions();
    const QString searchText = m_search->field()->text();
    const bool canReorder = searchText.trimmed().isEmpty();

    QHash<QUuid, PromptLibraryRow*> rows;
    Views views;
    for (qsizetype index = 0; index < prompts.size(); ++index) {
        const AIAction& prompt = prompts[index];
        PromptLibraryRow* row = m_rows.value(prompt.id);
        if (!row)
            row = new PromptLibraryRow{m_library, prompt, [this, id = prompt.id] { emit openRequested(id); }};
        row->setAction(prompt);
        row->setMovable(canReorder && index > 0, canReorder && index < prompts.size() - 1);
        views.append(row->shown(matchesSearch(prompt, searchText)));
        rows.insert(prompt.id, row);
    }
    m_rows = rows;
    m_column->setViews(views);
}

QWidget* PromptList::placeholder() {
    if (m_rows.isEmpty()) {
        return promptsPlaceholder("wand.and.stars", "No prompts yet",
                                  "Create your first prompt and it shows up in the Tolva Actions toolbar, the slash "
                                  "palette, and anywhere you bind a hotkey.",
                                  "New Prompt", [this] { emit createRequested(); });
    }
    return promptsPlaceholder("magnifyingglass", "No prompt matches “" + m_search->field()->text() + "”",
                              "Try a different name or alias.", "Clear search", [this] { m_search->field()->clear(); });
}

} // namespace tolva
