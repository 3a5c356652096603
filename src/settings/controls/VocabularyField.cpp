#include "settings/controls/VocabularyField.h"

#include "dictation/DictationSettings.h"
#include "ui/FlowLayout.h"
#include "ui/Kit.h"

#include <QEvent>
#include <QRegularExpression>

namespace tolva {
namespace {

using namespace DesignTokens;
using DictationSettings::vocabulary;

constexpr int chipHeight = 26;

void addWords(const QStringList& candidates) {
    QStringList words = vocabulary.get();
    for (const QString& candidate : candidates) {
        if (const QString word = candidate.trimmed(); !word.isEmpty() && !words.contains(word, Qt::CaseInsensitive))
            words.append(word);
    }
    if (words != vocabulary.get())
        vocabulary.set(words);
}

void removeWord(const QString& word) {
    QStringList words = vocabulary.get();
    words.removeAll(word);
    vocabulary.set(words);
}

Surface* chip(const QString& word) {
    Button* remove =
        iconButton("xmark", 8, "Remove “" + word + "”", [word] { removeWord(word); })->foreground(textSecondary);
    return hstack(6, {label(word, Font{12}.medium(), textPrimary), remove->frame(14, 14)})
        ->padding({10, 0, 6, 0})
        ->fixedHeight(chipHeight)
        ->fill(selectionFill, 7)
        ->border(border);
}

} // namespace

VocabularyField::VocabularyField()
    : m_flow(new FlowLayout{new QWidget, 8}), m_field(textField()->plain()->textFont(Font{12})) {
    m_field->named("Vocabulary")
        ->frame(120, chipHeight)
        ->onEdit([this](const QString& draft) { splitAtSeparators(draft); })
        ->onSubmit([this] { splitAtSeparators(m_field->text() + ','); })
        ->installEventFilter(this);
    m_flow->addWidget(m_field);
    add(expanding(m_flow->parentWidget()))->padding(12)->fill(cardBackground, 8)->border(DesignTokens::border);
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(m_field);
    vocabulary.observe(this, [this](const QStringList& words) { showWords(words); });
}

bool VocabularyField::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        border(accent.opacity(0.4), 2);
    else if (event->type() == QEvent::FocusOut)
        border(DesignTokens::border);
    return false;
}

void VocabularyField::showWords(const QStringList& words) {
    while (m_flow->count() > 1) {
        const std::unique_ptr<QLayoutItem> item{m_flow->takeAt(0)};
        item->widget()->hide();
        item->widget()->deleteLater();
    }
    for (const QString& word : words)
        m_flow->insertWidget(m_flow->count() - 1, chip(word));
    m_field->setPlaceholderText(words.isEmpty() ? "Add a word…" : "");
}

void VocabularyField::splitAtSeparators(const QString& draft) {
    static const QRegularExpression separator{"[,\n]"};
    QStringList pieces = draft.split(separator);
    if (pieces.size() == 1)
        return;
    m_field->setText(pieces.takeLast());
    addWords(pieces);
}

} // namespace tolva
