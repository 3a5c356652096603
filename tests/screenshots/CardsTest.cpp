#include "screenshots/ScreenshotFiles.h"
#include "screenshots/cards/CaptureCard.h"
#include "screenshots/cards/CaptureCardStack.h"
#include "screenshots/cards/CardPlacement.h"

#include "core/Files.h"
#include "support/Wait.h"

namespace tolva::test {
namespace {

using enum QuickAccessPosition;

TEST(CardPlacement, AFullEdgeContinuesFurtherInWithoutOverlap) {
    constexpr QRect screen{-1366, 30, 1366, 738};
    EXPECT_EQ(cardRect(screen, right, 0), QRect(-276, 572, 240, 160));
    EXPECT_EQ(cardRect(screen, left, 1), QRect(-1330, 396, 240, 160));

    QRegion taken;
    for (int index = 0; index < 12; ++index) {
        const QRect card = cardRect(screen, right, index);
        EXPECT_TRUE(screen.contains(card) && !taken.intersects(card)) << index;
        taken += card;
    }
}

TEST(CaptureCardStack, CardsMakeWayForTheCornerCloseGapsAndFollowTheEdge) {
    CaptureCardStack stack;
    const auto rests = [](const CaptureCard& card, QuickAccessPosition edge, int index) {
        return waitUntil(
            [&] { return card.isVisible() && card.contentRect() == cardRect(targetScreenFrame(), edge, index); });
    };
    auto older = std::make_unique<CaptureCard>("Older");
    CaptureCard newer("Newer"), recording("Recording");
    stack.present(*older);
    stack.present(newer);
    stack.present(recording, CaptureCardStack::Place::bottomRight);
    EXPECT_TRUE(rests(recording, right, 0) && rests(*older, right, 1) && rests(newer, right, 2));

    // A capture in the middle of its way out must not leave it behind.
    stack.dismiss(*older, [&] { older.reset(); });
    stack.setConcealed(true);
    stack.setConcealed(false);
    EXPECT_TRUE(rests(newer, right, 1));
    EXPECT_FALSE(older);

    quickAccessPosition.set(left);
    EXPECT_TRUE(rests(newer, left, 0) && rests(recording, right, 0));
}

TEST(ScreenshotFiles, NeverOverwritesAndSaysWhyItCannotSave) {
    const auto first = ScreenshotFiles::save("first", "Shot");
    const auto second = ScreenshotFiles::save("second", "Shot");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*second, QDir::homePath() + "/Pictures/Shot (2).png");
    EXPECT_EQ(*Files::read(*first), "first");

    QDir(QDir::homePath() + "/Pictures").removeRecursively();
    ASSERT_TRUE(Files::writeAtomically(QDir::homePath() + "/Pictures", "a file in the folder's place"));
    const auto refused = ScreenshotFiles::save("third", "Shot");
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().description().contains("Pictures"));
}

} // namespace
} // namespace tolva::test
