#include "ui/LazyList.h"

#include "ui/Layout.h"
#include "ui/SelectableText.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace tolva::test {
namespace {

struct Block {
    int id;
    int height;

    bool operator==(const Block&) const = default;
};

struct BlockView : Surface {
    explicit BlockView(const Block& block) { setItem(block); }
    void setItem(const Block& block) { setViews({box()->frame(10, block.height)}); }
};

class LazyListTest : public testing::Test {
protected:
    static constexpr int viewHeight = 300;

    LazyListTest() {
        for (int id = 0; id < 5000; ++id)
            blocks.append({id, 30 + id % 7 * 10});
        list.setItems(blocks);
        list.resize(200, viewHeight);
        list.show();
    }

    /// By id.
    QMap<int, QRect> frames() const {
        QMap<int, QRect> result;
        list.forEachRow([&](BlockView& row, const Block& block) { result[block.id] = row.geometry(); });
        return result;
    }

    void scrollBy(int distance) { list.verticalScrollBar()->setValue(list.verticalScrollBar()->value() + distance); }

    int built = 0;
    QList<Block> blocks;
    LazyList<Block, BlockView> list{20, [this](const Block& block) {
                                        ++built;
                                        return new BlockView{block};
                                    }};
};

TEST_F(LazyListTest, BuildsOnlyWhatIsInSightAndScrollsEvenlyOverRowsItHasNotSeen) {
    EXPECT_EQ(frames().keys(), (QList{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(built, 6);

    scrollBy(1'000'000);
    EXPECT_EQ(frames().value(4999).bottom(), viewHeight - 1);
    for (int step = 0; step < 20; ++step) {
        const auto before = frames();
        scrollBy(-45);
        ASSERT_EQ(frames().value(before.firstKey()), before.first().translated(0, 45));
        ASSERT_LE(frames().first().top(), 0);
    }
    EXPECT_LT(built, 60);
}

TEST_F(LazyListTest, WhatIsInSightStaysWhenItemsComeGoAndMove) {
    list.reveal(2000);
    const auto before = frames();
    ASSERT_TRUE(before.contains(2000));

    blocks.move(before.firstKey(), 0);
    blocks.remove(10, 100);
    blocks.prepend({-1, 80});
    list.setItems(blocks);
    EXPECT_EQ(frames().value(2000), before.value(2000));

    list.setItems({});
    EXPECT_TRUE(frames().isEmpty());
}

TEST_F(LazyListTest, FollowsItsEndUntilTheUserScrollsAway) {
    list.followsEnd()->scrollToEnd();
    blocks.last().height = 200;
    list.setItems(blocks);
    EXPECT_EQ(frames().value(4999), QRect(0, viewHeight - 200, 200, 200));

    scrollBy(-50);
    const auto before = frames();
    list.setItems(blocks + QList<Block>{{5000, 40}});
    EXPECT_EQ(frames(), before);
}

TEST(SelectableText, BreaksAnyTextAndCutsItAtItsLineLimit) {
    for (const QString& content :
         {QString{"<b>word</b> "}.repeated(400), QString(100'000, u'x'), QString{"line\r\n"}.repeated(50)}) {
        SelectableText text{content, Font{13}, 4};
        const int wholeHeight = text.heightForWidth(300);
        EXPECT_EQ(text.toPlainText(), QString{content}.remove(u'\r'));

        const int lineHeight = text.lineLimit(1)->heightForWidth(300);
        EXPECT_NEAR(text.lineLimit(12)->heightForWidth(300), 12 * lineHeight + 11 * 4, 12);
        EXPECT_TRUE(text.toPlainText().endsWith("…"));
        EXPECT_GT(wholeHeight, 40 * lineHeight);
    }
}

} // namespace
} // namespace tolva::test
