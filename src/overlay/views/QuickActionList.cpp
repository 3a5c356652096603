#include "overlay/views/QuickActionList.h"

#include "overlay/OverlayViewModel.h"
#include "overlay/views/QuickActionPalette.h"
#include "overlay/views/QuickActionRow.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

constexpr int maxListHeight = 320;
constexpr int rowSpacing = 2;

QWidget* sectionHeader(const QString& title) {
    return box(label(title.toUpper(), Font{9.5}.semibold().tracking(0.6), DesignTokens::tertiaryInk))
        ->padding({10, 8, 10, 4});
}

QWidget* noMatches() {
    return box(label("No prompts match", Font{12}, DesignTokens::secondaryInk))->padding(10, 8);
}

} // namespace

QuickActionList::QuickActionList(OverlayViewModel& viewModel) : Surface(Axis::vertical, 6), m_viewModel(viewModel) {
    padding(8)->fixedWidth(290);
    add(searchField());
    add(scrollView(vstack(rowSpacing)->assign(m_column))
            ->hugsContent()
            ->withoutIndicators()
            ->maxHeight(maxListHeight)
            ->assign(m_scrollView));

    navigateRowsByKeyboard(this, viewModel);
    connect(&viewModel, &OverlayViewModel::queryChanged, this, &QuickActionList::showRows);
    connect(&viewModel, &OverlayViewModel::highlightMovedByKeyboard, this, &QuickActionList::revealHighlightedRow);
    showRows();
}

void QuickActionList::showEvent(QShowEvent*) {
    m_field->setFocus();
}

QWidget* QuickActionList::searchField() {
    m_field = textField("Search prompts…")->plain()->textFont(Font{13})->fillWidth();
    m_field->setText(m_viewModel.query());
    m_field->onEdit([this](const QString& text) { m_viewModel.setQuery(text); });
    return hstack(8, {icon("magnifyingglass", 12, DesignTokens::tertiaryInk), m_field})
        ->padding(10, 8)
        ->fill(DesignTokens::subtleFill, 8)
        ->border(DesignTokens::rule, 0.5);
}

void QuickActionList::showRows() {
    m_entries.clear();
    const auto [recent, others] = m_viewModel.listSections();
    addSection("Recently used", recent);
    addSection(recent.isEmpty() ? "Prompts" : "All", others);

    auto* newPrompt =
        new QuickActionRow{m_viewModel,
                           int(m_entries.size()),
                           {.icon = "plus", .title = "New Prompt…", .tint = QuickActionPalette::newPromptTint}};
    m_entries << vstack(rowSpacing,
                        {m_entries.isEmpty() ? noMatches() : nullptr, box(newPrompt)->padding({0, 4, 0, 0})});

    m_column->setViews(m_entries);
    revealHighlightedRow();
}

void QuickActionList::addSection(const QString& title, const QList<AIAction>& actions) {
    for (const AIAction& action : actions) {
        const bool isFirst = &action == &actions.first();
        auto* row = new QuickActionRow{m_viewModel, int(m_entries.size()), {.icon = action.icon, .title = action.name}};
        m_entries << vstack(rowSpacing, {isFirst ? sectionHeader(title) : nullptr, row});
    }
}

void QuickActionList::revealHighlightedRow() {
    if (QWidget* entry = m_entries.value(m_viewModel.highlightedIndex()); entry && isVisible())
        m_scrollView->reveal(entry);
}

} // namespace tolva
