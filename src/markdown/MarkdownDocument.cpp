#include "markdown/MarkdownDocument.h"

#include <algorithm>
#include <limits>

namespace tolva {
namespace {

using Kind = MarkdownBlock::Kind;

constexpr QStringView blankLine = u"\n\n";
constexpr QStringView lineBreak = u"\n";
constexpr qsizetype nowhere = std::numeric_limits<qsizetype>::max();

bool survives(const Passage& passage, BlockParser::Change change) {
    if (passage.block != change.block || change.kept == 0)
        return passage.block < change.block;
    if (passage.kind == Kind::table)
        return passage.part <= change.kept;
    return passage.kind != Kind::codeFence && passage.part + longestInlineSource < change.kept;
}

/// As much of `text` as `inlineText` takes, up to a line break or else a space.
QStringView firstPart(QStringView text) {
    if (text.size() <= longestInlineSource)
        return text;
    text.truncate(longestInlineSource);
    if (const qsizetype lineEnd = text.lastIndexOf(u'\n'); lineEnd > 0)
        return text.first(lineEnd);
    if (const qsizetype space = text.lastIndexOf(u' '); space > 0)
        return text.first(space + 1);
    return text.back().isHighSurrogate() ? text.chopped(1) : text;
}

InlineText withBullet(InlineText item) {
    item.text.prepend(bulletMarker);
    for (InlineSpan& span : item.spans) {
        span.start += bulletMarker.size();
        span.end += bulletMarker.size();
    }
    return item;
}

qsizetype firstDifference(QStringView before, QStringView after) {
    if (before == after)
        return nowhere;
    return std::ranges::mismatch(before, after).in1 - before.begin();
}

qsizetype firstDifference(const std::vector<InlineSpan>& before, const std::vector<InlineSpan>& after) {
    const auto [old, now] = std::ranges::mismatch(before, after);
    return std::min(old == before.end() ? nowhere : old->start, now == after.end() ? nowhere : now->start);
}

} // namespace

MarkdownDocument::Change MarkdownDocument::append(QStringView more) {
    const BlockParser::Change change = m_parser.append(more);
    const auto stale = std::ranges::partition_point(m_passages, [&](const Passage& p) { return survives(p, change); });
    const auto first = static_cast<size_t>(stale - m_passages.begin());
    if (change.kept > 0 && block(change.block).kind == Kind::codeFence)
        return extendCode(first, change.kept);
    return rebuildFrom(first, change);
}

QStringView MarkdownDocument::textOf(const Passage& passage) const {
    return QStringView{m_text}.sliced(passage.start, passage.end - passage.start);
}

std::span<const Token> MarkdownDocument::tokensOf(const Passage& passage) const {
    const auto language = languageOfFenceTag(block(passage.block).language);
    if (!language)
        return {};
    CodeHighlighter& highlighter = m_highlighters.try_emplace(passage.block, *language).first->second;
    highlighter.highlight(textOf(passage));
    return highlighter.tokens();
}

size_t MarkdownDocument::passageAt(qsizetype offset) const {
    const auto following = std::ranges::upper_bound(m_passages, offset, {}, &Passage::start);
    return static_cast<size_t>(std::max<ptrdiff_t>(following - m_passages.begin() - 1, 0));
}

MarkdownDocument::Change MarkdownDocument::extendCode(size_t index, qsizetype kept) {
    m_passages.resize(index + 1);
    Passage& passage = m_passages.back();
    m_text.truncate(passage.start + kept);
    m_text.append(QStringView{block(passage.block).text}.sliced(kept));
    passage.end = m_text.size();

    // New code can recolour earlier lines, as when it closes a comment.
    if (const auto shown = m_highlighters.find(passage.block); shown != m_highlighters.end())
        kept = std::min(kept, shown->second.highlight(textOf(passage)));
    addBlocksFrom(passage.block + 1, 0);
    return {index, kept};
}

MarkdownDocument::Change MarkdownDocument::rebuildFrom(size_t first, BlockParser::Change change) {
    const qsizetype keptText = first == 0 ? 0 : m_passages[first - 1].end;
    const QString oldText = m_text.sliced(keptText);
    const std::vector<Passage> old(m_passages.begin() + static_cast<ptrdiff_t>(first), m_passages.end());
    m_text.truncate(keptText);
    m_passages.resize(first);
    m_highlighters.erase(m_highlighters.lower_bound(change.block), m_highlighters.end());

    if (change.kept == 0) {
        addBlocksFrom(change.block, 0);
        return {first, 0};
    }
    if (block(change.block).kind == Kind::table) {
        addBlocksFrom(change.block, change.kept + 1);
        return {first, 0};
    }

    // A closing mark restyles the text before it, so the change may lie anywhere in the passage.
    const Passage& before = old.front();
    addBlocksFrom(change.block, before.part);
    if (first == m_passages.size())
        return {first, 0};
    const Passage& after = m_passages[first];
    const QStringView textBefore = QStringView{oldText}.sliced(before.start - keptText, before.end - before.start);
    return {first, std::min(firstDifference(textBefore, textOf(after)), firstDifference(before.spans, after.spans))};
}

void MarkdownDocument::addBlocksFrom(size_t index, qsizetype part) {
    for (; index < m_parser.blocks().size(); ++index, part = 0) {
        if (block(index).kind == Kind::table)
            addRows(index, part);
        else if (block(index).kind == Kind::codeFence)
            add({Kind::codeFence, index}, blankLine, {block(index).text});
        else
            addRunningText(index, part);
    }
}

void MarkdownDocument::addRunningText(size_t index, qsizetype from) {
    const Kind kind = block(index).kind;
    const QStringView source = block(index).text;
    do {
        const QStringView part = firstPart(source.sliced(from));
        if (from > 0)
            add({kind, index, from}, source[from - 1] == u'\n' ? lineBreak : QStringView{}, inlineText(part));
        else if (kind == Kind::bullet)
            add({kind, index}, lineBreak, withBullet(inlineText(part)));
        else
            add({kind, index}, blankLine, inlineText(part));
        from += part.size();
        if (source.sliced(from).startsWith(u'\n'))
            ++from;
    } while (from < source.size());
}

void MarkdownDocument::addRows(size_t index, qsizetype from) {
    const MarkdownTable& table = block(index).table;
    for (qsizetype row = from; row <= std::ssize(table.rows); ++row) {
        const QStringList& cells = row == 0 ? table.headers : table.rows[static_cast<size_t>(row - 1)];
        const QStringView rowSeparator = row == 0 ? blankLine : lineBreak;
        for (qsizetype column = 0; column < cells.size(); ++column)
            add({Kind::table, index, row, column}, column == 0 ? rowSeparator : u"\t", inlineText(cells[column]));
    }
}

void MarkdownDocument::add(Passage passage, QStringView separator, InlineText content) {
    if (!m_passages.empty())
        m_text += separator;
    passage.start = m_text.size();
    m_text += content.text;
    passage.end = m_text.size();
    passage.spans = std::move(content.spans);
    m_passages.push_back(std::move(passage));
}

} // namespace tolva
