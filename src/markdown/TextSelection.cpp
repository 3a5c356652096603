#include "markdown/TextSelection.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace tolva {
namespace {

/// How far to either side of a click the ends of a word are looked for.
constexpr qsizetype wordReach = 256;

TextRange wordAround(QStringView text, qsizetype offset) {
    const qsizetype from = std::max<qsizetype>(offset - wordReach, 0);
    const QStringView near = text.mid(from, 2 * wordReach);
    if (near.isEmpty())
        return {};
    // A click beyond the end of a line means its last word.
    const bool isAtLineEnd = offset == text.size() || text[offset] == u'\n' || text[offset] == u'\t';
    QTextBoundaryFinder finder{QTextBoundaryFinder::Word, near};
    finder.setPosition(offset - from - (isAtLineEnd ? 1 : 0));
    const qsizetype end = finder.toNextBoundary();
    return {from + finder.toPreviousBoundary(), from + end};
}

TextRange unitAround(QStringView text, qsizetype offset, TextSelection::Unit unit) {
    if (unit == TextSelection::Unit::character)
        return {offset, offset};
    if (unit == TextSelection::Unit::word)
        return wordAround(text, offset);
    const qsizetype end = text.indexOf(u'\n', offset);
    return {text.first(offset).lastIndexOf(u'\n') + 1, end < 0 ? text.size() : end};
}

/// Where an offset of `before` lies in `after`, which lacks some of its characters and goes on further.
qsizetype moved(qsizetype offset, QStringView before, QStringView after) {
    qsizetype position = 0;
    for (const QChar character : before.first(offset)) {
        if (position < after.size() && after[position] == character)
            ++position;
    }
    return position;
}

} // namespace

void TextSelection::select(TextRange range) {
    m_range = range;
    m_anchor = {range.start, range.start};
    m_unit = Unit::character;
}

void TextSelection::begin(QStringView text, qsizetype offset, Unit unit) {
    m_unit = unit;
    m_range = m_anchor = unitAround(text, offset, unit);
}

void TextSelection::extendTo(QStringView text, qsizetype offset) {
    const TextRange reached = unitAround(text, offset, m_unit);
    m_range = {std::min(m_anchor.start, reached.start), std::max(m_anchor.end, reached.end)};
}

void TextSelection::follow(QStringView before, QStringView after) {
    if (after.startsWith(before.first(m_range.end)))
        return;
    for (qsizetype* offset : {&m_anchor.start, &m_anchor.end, &m_range.start, &m_range.end})
        *offset = moved(*offset, before, after);
}

} // namespace tolva
