#include "markdown/BlockParser.h"

#include "markdown/LineSyntax.h"

#include <algorithm>

namespace tolva {
namespace {

using Kind = MarkdownBlock::Kind;

qsizetype extentOf(const MarkdownBlock& block) {
    return block.kind == Kind::table ? std::ssize(block.table.rows) : block.text.size();
}

/// Enough of a block to recognise it after another parse: its text is a stretch of a source that only grows.
struct Outline {
    Kind kind;
    qsizetype origin;
    qsizetype extent;
};

} // namespace

BlockParser::Change BlockParser::append(QStringView more) {
    const Checkpoint resumed = m_checkpoint;
    const bool lastIsOpen = resumed.open != Open::nothing;
    size_t index = resumed.blockCount - (lastIsOpen ? 1 : 0);

    std::vector<Outline> unsettled;
    for (size_t i = index; i < m_blocks.size(); ++i)
        unsettled.push_back({m_blocks[i].kind, m_blocks[i].origin, extentOf(m_blocks[i])});

    m_source.append(more);
    parseFromCheckpoint();

    for (const Outline& before : unsettled) {
        if (index == m_blocks.size() || m_blocks[index].kind != before.kind || m_blocks[index].origin != before.origin)
            break;
        if (before.kind == Kind::table)
            return {index, index < resumed.blockCount ? resumed.lastBlockExtent : 0};
        const qsizetype extent = extentOf(m_blocks[index]);
        // An empty block may be a fence whose tag is still arriving.
        if (extent != before.extent || extent == 0)
            return {index, std::min(extent, before.extent)};
        ++index;
    }
    return {index, 0};
}

void BlockParser::parseFromCheckpoint() {
    restoreCheckpoint();
    const QStringView source = m_source;
    const auto endOfLine = [source](qsizetype from) {
        const qsizetype end = source.indexOf(u'\n', from);
        return end < 0 ? source.size() : end;
    };

    qsizetype start = m_checkpoint.position;
    qsizetype end = endOfLine(start);
    while (end < source.size()) {
        const qsizetype nextStart = end + 1;
        const qsizetype nextEnd = endOfLine(nextStart);
        parseLine(source.sliced(start, end - start), source.sliced(nextStart, nextEnd - nextStart), start);
        // A line is settled once the next one is whole, since that one could still make it a table's header.
        if (nextEnd < source.size())
            m_checkpoint = {nextStart, m_blocks.size(), m_blocks.empty() ? 0 : extentOf(m_blocks.back()), m_open};
        start = nextStart;
        end = nextEnd;
    }
    parseLine(source.sliced(start), {}, start);
}

void BlockParser::restoreCheckpoint() {
    m_open = m_checkpoint.open;
    m_blocks.resize(m_checkpoint.blockCount);
    if (m_blocks.empty())
        return;
    if (MarkdownBlock& last = m_blocks.back(); last.kind == Kind::table)
        last.table.rows.resize(static_cast<size_t>(m_checkpoint.lastBlockExtent));
    else
        last.text.truncate(m_checkpoint.lastBlockExtent);
}

void BlockParser::parseLine(QStringView line, QStringView nextLine, qsizetype origin) {
    if (continueFence(line) || continueTable(line))
        return;

    const QStringView trimmed = trimmedBlanks(line);
    const Open previous = std::exchange(m_open, Open::nothing);
    if (const auto tag = fenceTag(trimmed)) {
        m_blocks.push_back({.kind = Kind::codeFence, .origin = origin, .language = tag->toString()});
        m_open = Open::emptyFence;
    } else if (auto table = tableStart(line, nextLine)) {
        m_blocks.push_back({.kind = Kind::table, .origin = origin, .table = std::move(*table)});
        m_open = Open::tableHeader;
    } else if (const auto heading = headingLine(trimmed)) {
        m_blocks.push_back(
            {.kind = Kind::heading, .origin = origin, .text = heading->text.toString(), .level = heading->level});
    } else if (const auto item = listItemText(trimmed)) {
        m_blocks.push_back({.kind = Kind::bullet, .origin = origin, .text = item->toString()});
    } else if (!trimmed.isEmpty()) {
        if (previous == Open::paragraph)
            m_blocks.back().text.append(u'\n').append(line);
        else
            m_blocks.push_back({.kind = Kind::paragraph, .origin = origin, .text = line.toString()});
        m_open = Open::paragraph;
    }
}

bool BlockParser::continueFence(QStringView line) {
    if (m_open != Open::emptyFence && m_open != Open::fence)
        return false;
    if (fenceTag(line)) {
        m_open = Open::nothing;
        return true;
    }
    QString& code = m_blocks.back().text;
    if (m_open == Open::fence)
        code.append(u'\n');
    code.append(line);
    m_open = Open::fence;
    return true;
}

bool BlockParser::continueTable(QStringView line) {
    if (m_open == Open::tableHeader) {
        m_open = Open::table; // This line is the separator.
        return true;
    }
    const QStringView trimmed = trimmedBlanks(line);
    if (m_open != Open::table || fenceTag(trimmed) || headingLine(trimmed) || listItemText(trimmed))
        return false;
    const auto cells = parseTableRow(trimmed);
    if (!cells)
        return false;
    MarkdownTable& table = m_blocks.back().table;
    table.rows.push_back(cells->mid(0, table.headers.size()));
    return true;
}

} // namespace tolva
