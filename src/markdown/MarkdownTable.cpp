#include "markdown/MarkdownTable.h"

#include "markdown/LineSyntax.h"

namespace tolva {
namespace {

constexpr qsizetype fewestHyphens = 3;

std::optional<MarkdownTable::ColumnAlignment> alignmentOf(QStringView separator) {
    using enum MarkdownTable::ColumnAlignment;
    const bool opens = separator.startsWith(u':');
    separator = separator.sliced(opens ? 1 : 0);
    const bool closes = separator.endsWith(u':');
    separator.chop(closes ? 1 : 0);
    if (separator.size() < fewestHyphens || separator.count(u'-') != separator.size())
        return std::nullopt;
    if (!closes)
        return leading;
    return opens ? center : trailing;
}

} // namespace

std::optional<QStringList> parseTableRow(QStringView line) {
    if (!line.contains(u'|'))
        return std::nullopt;
    line = trimmedBlanks(line);

    QStringList cells;
    qsizetype cellStart = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\') {
            ++i;
        } else if (line[i] == u'|') {
            if (i > 0)
                cells.append(trimmedBlanks(line.sliced(cellStart, i - cellStart)).toString());
            cellStart = i + 1;
        }
    }
    if (cellStart > 0 && cellStart < line.size())
        cells.append(trimmedBlanks(line.sliced(cellStart)).toString());
    if (cells.isEmpty())
        return std::nullopt;
    return cells;
}

std::optional<MarkdownTable> tableStart(QStringView headerLine, QStringView separatorLine) {
    const auto separators = parseTableRow(separatorLine);
    if (!separators)
        return std::nullopt;

    MarkdownTable table;
    for (const QString& separator : *separators) {
        const auto alignment = alignmentOf(separator);
        if (!alignment)
            return std::nullopt;
        table.alignments.push_back(*alignment);
    }
    table.headers = parseTableRow(headerLine).value_or(QStringList{});
    if (table.headers.size() != separators->size())
        return std::nullopt;
    return table;
}

} // namespace tolva
