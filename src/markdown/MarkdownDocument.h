#pragma once

#include "markdown/BlockParser.h"
#include "markdown/CodeHighlighter.h"
#include "markdown/InlineText.h"

#include <map>
#include <span>

namespace tolva {

/// What stands before the text of a list item.
constexpr QStringView bulletMarker = u"•  ";

/// Text that is set as a unit: a heading, a list item, a paragraph, a table cell or the code of a fence.
/// Running text too long for `inlineText` takes several.
struct Passage {
    MarkdownBlock::Kind kind = MarkdownBlock::Kind::paragraph;
    size_t block = 0;
    /// Where in its block it begins: an offset in the block's text, or the row of a cell, 0 being the header.
    qsizetype part = 0;
    qsizetype column = 0;
    /// Its range in the document's text.
    qsizetype start = 0;
    qsizetype end = 0;
    /// With offsets from `start`.
    std::vector<InlineSpan> spans = {};
};

/// A range of the document's text.
struct TextRange {
    qsizetype start = 0;
    qsizetype end = 0;

    bool isEmpty() const { return start >= end; }
    bool operator==(const TextRange&) const = default;
};

/// A growing answer as it is shown, whatever the width: one text without marks, divided into passages.
class MarkdownDocument {
public:
    /// The first place that no longer looks as it did.
    struct Change {
        size_t passage = 0;
        qsizetype offset = 0;
    };

    Change append(QStringView more);

    const QString& source() const { return m_parser.source(); }
    /// Blocks are set apart by a blank line, list items and table rows by a line break, and cells by a tab.
    const QString& text() const { return m_text; }
    const std::vector<Passage>& passages() const { return m_passages; }

    const MarkdownBlock& block(size_t index) const { return m_parser.blocks()[index]; }
    QStringView textOf(const Passage& passage) const;
    /// The colours of a fence's code, found when first asked for.
    std::span<const Token> tokensOf(const Passage& passage) const;
    /// The passage that an offset of the text lies in or follows. There must be one.
    size_t passageAt(qsizetype offset) const;

private:
    Change extendCode(size_t passage, qsizetype kept);
    Change rebuildFrom(size_t passage, BlockParser::Change change);
    void addBlocksFrom(size_t block, qsizetype part);
    void addRunningText(size_t block, qsizetype from);
    void addRows(size_t block, qsizetype from);
    void add(Passage passage, QStringView separator, InlineText content);

    BlockParser m_parser;
    QString m_text;
    std::vector<Passage> m_passages;
    mutable std::map<size_t, CodeHighlighter> m_highlighters;
};

} // namespace tolva
