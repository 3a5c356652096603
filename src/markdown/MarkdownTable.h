#pragma once

#include <QStringList>

#include <optional>
#include <vector>

namespace tolva {

/// A pipe table, with its cells still in Markdown.
struct MarkdownTable {
    enum class ColumnAlignment { leading, center, trailing };

    QStringList headers;
    /// One for each header.
    std::vector<ColumnAlignment> alignments;
    /// Never longer than `headers`. The cells that a row lacks are shown empty; storing them would let a wide
    /// header over many short rows take quadratic memory.
    std::vector<QStringList> rows;

    bool operator==(const MarkdownTable&) const = default;
};

/// The trimmed cells of a line, or nothing when it is no table row. An escaped pipe stays in its cell.
std::optional<QStringList> parseTableRow(QStringView line);

/// The table, still without rows, that these two lines begin.
std::optional<MarkdownTable> tableStart(QStringView headerLine, QStringView separatorLine);

} // namespace tolva
