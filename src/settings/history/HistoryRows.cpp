#include "settings/history/HistoryRows.h"

#include "core/Dates.h"
#include "core/Text.h"
#include "settings/history/DictationText.h"
#include "settings/history/HistoryControls.h"
#include "ui/Kit.h"

namespace tolva::history {
namespace {

using namespace DesignTokens;

/// More than a row can show. The rest would only have to be measured.
constexpr qsizetype longestText = 200;

} // namespace

HistoryRowBackground::HistoryRowBackground() : m_lines(vstack(3)->fillWidth()->passive()) {
    add(m_lines)->padding(10, 8)->cornerRadius(8)->fill(Color::clear, selectionFill)->selectedLook(accent);
    animatesHover()->pressedOpacity(1);
}

void HistoryRowBackground::setSelected(bool isSelected) {
    if (isSelected == this->isSelected())
        return;
    selected(isSelected);
    showContent();
}

void HistoryRowBackground::setContent(const QString& title, const Views& lines) {
    named(Text::shortened(title, longestText));
    m_lines->setViews(lines);
}

Label* HistoryRowBackground::titleLabel(const QString& title) const {
    return label(Text::shortened(title, longestText), Font{13}.medium(), isSelected() ? Color::white : textPrimary);
}

Color HistoryRowBackground::detailColor(qreal opacityWhenSelected) const {
    return isSelected() ? Color::white.opacity(opacityWhenSelected) : Color::secondary;
}

HistoryRow::HistoryRow(const Conversation& conversation, bool isSelected) {
    selected(isSelected);
    setItem(conversation);
}

void HistoryRow::setItem(const Conversation& conversation) {
    m_conversation = conversation;
    showContent();
}

void HistoryRow::showContent() {
    const QString title = m_conversation.displayTitle();
    const QString meta = Dates::shortAgoText(m_conversation.updatedAt) + " · " +
                         Text::counted(m_conversation.messages.size(), "message");
    setContent(title, {titleLabel(title), label(meta, Font{11}, detailColor())});
}

DictationRow::DictationRow(const DictationHistoryEntry& entry, bool isSelected) {
    selected(isSelected);
    setItem(entry);
}

void DictationRow::setItem(const DictationHistoryEntry& entry) {
    m_entry = entry;
    showContent();
}

void DictationRow::showContent() {
    const QString preview = m_entry.preview();
    const QString title = preview.isEmpty() ? "Dictation" : preview;
    const QString outcome = outcomeLabel(m_entry.outcome) + " · " + wordCountText(m_entry.text);
    Surface* dot = outcomeDot(m_entry.outcome);
    if (isSelected())
        dot->fill(Color::white.opacity(0.9))->border(Color::clear);

    setContent(title, {
                          hstack(8, {titleLabel(title)->fillWidth(),
                                     label(timeOrDayText(m_entry.createdAt), Font{11}, detailColor())}),
                          label(Text::shortened(bodyExcerpt(m_entry.text), longestText), Font{12}, detailColor(0.8))
                              ->lineLimit(2)
                              ->fillWidth(),
                          hstack(5, {dot, label(outcome, Font{11}, detailColor())})->padding({0, 1, 0, 0}),
                      });
}

} // namespace tolva::history
