#include "settings/history/HistoryControls.h"

#include "ui/Alert.h"
#include "ui/Kit.h"

namespace tolva {

using namespace DesignTokens;

Surface* outcomeDot(DictationOutcome outcome) {
    Surface* dot = box()->frame(6, 6)->cornerRadius(capsuleRadius);
    switch (outcome) {
    case DictationOutcome::inserted: return dot->fill(success);
    // The ring shows a white dot on a light ground.
    case DictationOutcome::copied: return dot->fill(Color::white)->border(wash(0.3, 0));
    case DictationOutcome::copiedInstead: return dot->fill(warning);
    }
    Q_UNREACHABLE();
}

Surface* metaPill(const QString& text, QWidget* dot) {
    return hstack(5, {dot, label(text, Font{11}, Color::secondary)})->padding(8, 3)->fill(selectionFill, capsuleRadius);
}

Button* historyActionButton(const QString& title, const QString& symbol, Action action) {
    return button(title, std::move(action))
        ->symbol(symbol, 11)
        ->textFont(Font{12}.medium())
        ->spacing(5)
        ->padding(10, 5)
        ->cornerRadius(7)
        ->fill(accent, accent.opacity(0.85))
        ->foreground(Color::white)
        ->animatesHover();
}

HistoryFooter::HistoryFooter(const QString& deleteTitle, Action remove) : Surface(Axis::horizontal, 10) {
    const Action confirm = [=, this] {
        confirmDestructive(this, deleteTitle, "This can't be undone.", "Delete", remove);
    };
    setViews({
        hstack(10)->assign(m_facts),
        spacer(),
        button(deleteTitle, confirm)->textFont(Font{11.5}.medium())->foreground(danger),
    });
    padding(20, 10);
}

void HistoryFooter::setFacts(const QStringList& facts) {
    Views labels;
    for (const QString& fact : facts)
        labels.append(label(fact, Font{11}, textTertiary));
    m_facts->setViews(labels);
}

} // namespace tolva
