#pragma once

#include "markdown/MarkdownTable.h"

#include <QString>

#include <vector>

namespace tolva {

/// One block of an answer, with its inline marks still in place.
struct MarkdownBlock {
    enum class Kind { table, heading, bullet, codeFence, paragraph };

    Kind kind = Kind::paragraph;
    /// Where its first line begins in the source.
    qsizetype origin = 0;
    /// The text without its marker, or the code between the fences.
    QString text = {};
    int level = 0;
    /// The fence's tag, empty when it has none.
    QString language = {};
    MarkdownTable table = {};

    bool operator==(const MarkdownBlock&) const = default;
};

/// Splits a growing Markdown source into blocks. However the source was cut into pieces, the blocks are the same;
/// each piece costs only itself and the two lines before it.
class BlockParser {
public:
    /// Where the blocks begin to differ from what they were.
    struct Change {
        size_t block = 0;
        /// How much of that block is as it was: characters of its text, or body rows of its table.
        qsizetype kept = 0;
    };

    Change append(QStringView more);

    const QString& source() const { return m_source; }
    const std::vector<MarkdownBlock>& blocks() const { return m_blocks; }

private:
    /// What the next line may continue.
    enum class Open { nothing, paragraph, emptyFence, fence, tableHeader, table };

    /// The state before the first line whose meaning more text could still change.
    struct Checkpoint {
        qsizetype position = 0;
        size_t blockCount = 0;
        qsizetype lastBlockExtent = 0;
        Open open = Open::nothing;
    };

    void parseFromCheckpoint();
    void restoreCheckpoint();
    void parseLine(QStringView line, QStringView nextLine, qsizetype origin);
    bool continueFence(QStringView line);
    bool continueTable(QStringView line);

    QString m_source;
    std::vector<MarkdownBlock> m_blocks;
    Open m_open = Open::nothing;
    Checkpoint m_checkpoint;
};

} // namespace tolva
