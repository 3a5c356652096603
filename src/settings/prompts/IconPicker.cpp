#include "settings/prompts/IconPicker.h"

#include "settings/prompts/PromptControls.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr int columns = 8;
constexpr int cellSize = 28;

} // namespace

const QStringList& IconPicker::icons() {
    // clang-format off
    static const QStringList names{
        "wand.and.stars", "sparkles", "globe", "globe.europe.africa", "checkmark.seal", "briefcase", "text.bubble",
        "pencil.and.outline", "quote.bubble", "character.book.closed", "magnifyingglass", "arrow.triangle.2.circlepath",
        "bolt.fill", "lightbulb", "paintbrush", "scissors", "list.bullet", "doc.text", "terminal", "brain",
        "graduationcap", "rosette", "chevron.left.forwardslash.chevron.right", "curlybraces", "text.badge.checkmark",
        "doc.text.magnifyingglass", "envelope", "megaphone", "person.2", "face.smiling", "hammer", "flask", "chart.bar",
        "number", "link", "calendar", "flag",
    };
    // clang-format on
    return names;
}

IconPicker::IconPicker(Binding<QString> selected) : Surface(Axis::vertical, 8), m_selected(std::move(selected)) {
    SearchField* search = promptSearchField([this](const QString& query) { showMatches(query); });
    setViews({search, vstack(6)->padding(1, 2)->fixedHeight(168)->fillWidth()->assign(m_grid)});
    padding(12)->fixedWidth(306);
    setFocusProxy(search);
    showMatches({});
}

void IconPicker::showMatches(const QString& query) {
    const QStringList matches = icons().filter(query.trimmed().toLower());
    Views rows;
    for (qsizetype first = 0; first < matches.size(); first += columns) {
        Surface* row = hstack(8);
        for (const QString& name : matches.mid(first, columns))
            row->add(cell(name));
        rows.append(row);
    }
    m_grid->setViews(rows);
}

QWidget* IconPicker::cell(const QString& name) {
    Button* cell = iconButton(name, 12, name, [this, name] { m_selected.set(name); })
                       ->frame(cellSize, cellSize)
                       ->cornerRadius(7)
                       ->fill(selectionFill)
                       ->foreground(textPrimary)
                       ->selectedLook(textPrimary, cardBackground);
    m_selected.observe(cell, [cell, name](const QString& selected) { cell->selected(selected == name); });
    return cell;
}

} // namespace tolva
