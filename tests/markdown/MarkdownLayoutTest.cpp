#include "markdown/MarkdownLayout.h"
#include "ui/DesignTokens.h"

#include <gtest/gtest.h>

namespace tolva::test {
namespace {

constexpr int width = 400;

const QString source = "A line before.\n\n" + QString{"word "}.repeated(4000) + "\n\n| a | b |\n|---|---|\n| " +
                       QString{"cell "}.repeated(800) + "| c |\n\n```\n" + QString{"code "}.repeated(2000) +
                       "\nmore code\n```\nThe end.";

/// Lays out a piece of each passage at a time, as when a turn of the event loop leaves no more time, and returns the
/// number of turns.
int completeInSlices(MarkdownLayout& layout, int mostTurns = std::numeric_limits<int>::max()) {
    int turns = 0;
    for (qreal height = 0; turns < mostTurns && !layout.complete(QDeadlineTimer{0}); ++turns) {
        EXPECT_GE(layout.height(), height);
        height = layout.height();
        // What is not placed yet is not there.
        EXPECT_FALSE(layout.characterRect(layout.document().text().size() - 1).isValid());
        EXPECT_EQ(layout.offsetAt({0, height + 100}), layout.document().text().size());
        std::ignore = layout.framesBetween(0, height);
    }
    return turns;
}

TEST(MarkdownLayout, PlacedInSlicesWhileItGrowsEndsAsIfPlacedAtOnce) {
    const ScrollOffsets offsets;
    const QFont font = DesignTokens::messageFont;
    MarkdownDocument whole;
    whole.append(source);
    MarkdownLayout atOnce{whole, offsets, font, width};
    ASSERT_TRUE(atOnce.complete());

    MarkdownDocument streamed;
    MarkdownLayout sliced{streamed, offsets, font, width};
    for (qsizetype start = 0; start < source.size(); start += 7000) {
        sliced.invalidate(streamed.append(QStringView{source}.mid(start, 7000)));
        completeInSlices(sliced, 5);
    }
    EXPECT_GT(completeInSlices(sliced), 10);

    ASSERT_TRUE(sliced.complete());
    EXPECT_EQ(sliced.height(), atOnce.height());
    for (size_t passage = 0; passage < whole.passages().size(); ++passage) {
        EXPECT_EQ(sliced.box(passage).top, atOnce.box(passage).top) << passage;
        EXPECT_EQ(sliced.box(passage).bottom, atOnce.box(passage).bottom) << passage;
    }
    for (qsizetype offset = 0; offset < source.size(); offset += 997)
        EXPECT_EQ(sliced.characterRect(offset), atOnce.characterRect(offset)) << offset;
}

} // namespace
} // namespace tolva::test
