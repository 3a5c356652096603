#include "ui/Painter.h"

#include <QtMath>

namespace tolva {
namespace {

/// How far the outline lies from the corner, along the diagonal of a corner of `radius` at the top left.
qreal diagonalInset(const QPainterPath& path, qreal radius) {
    qreal inset = 0;
    while (inset < radius && !path.contains(QPointF{inset, inset}))
        inset += 0.01;
    return inset;
}

TEST(RoundedRect, HasContinuousCornersThatLeaveTheEdgesSmoothly) {
    const QRectF card{0, 0, 200, 120};
    const QPainterPath path = roundedRect(card, 20);

    EXPECT_EQ(path.boundingRect(), card);
    // A circular corner of this radius meets the edge 20 from the corner, at once. The continuous one bends away
    // gently from further out, and in the middle follows the same circle.
    EXPECT_TRUE(path.contains(QPointF{33, 0.05}));
    EXPECT_FALSE(path.contains(QPointF{21, 0.07}));
    EXPECT_NEAR(diagonalInset(path, 20), 20 * (1 - M_SQRT1_2), 0.05);
    // Every corner is the same.
    for (const QPointF point : {QPointF{194, 6}, QPointF{194, 114}, QPointF{6, 114}})
        EXPECT_EQ(path.contains(point), path.contains(QPointF{6, 6})) << point.x() << ", " << point.y();
}

TEST(RoundedRect, KeepsCapsulesAndCirclesRound) {
    for (const QRectF rect : {QRectF{0, 0, 100, 30}, QRectF{0, 0, 40, 40}}) {
        QPainterPath circular;
        const qreal radius = qMin(rect.width(), rect.height()) / 2;
        circular.addRoundedRect(rect, radius, radius);
        EXPECT_EQ(roundedRect(rect, capsuleRadius), circular);
        // Nearly a capsule: its corners cannot reach as far, and are smoothed less, never past the middle.
        const QPainterPath almost = roundedRect(rect, radius * 0.9);
        EXPECT_EQ(almost.boundingRect(), rect);
        EXPECT_TRUE(almost.contains(rect.center()));
    }
}

} // namespace
} // namespace tolva
