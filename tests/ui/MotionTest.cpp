#include "ui/Motion.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

qreal peakOf(Curve curve) {
    qreal peak = 0;
    for (auto time = 0ms; time <= curve.duration(); ++time)
        peak = std::max(peak, curve.progress(time));
    return peak;
}

TEST(Curve, EasingsAndSpringsHaveTheirShapes) {
    EXPECT_NEAR(Curve::linear(100ms).progress(30ms), 0.3, 0.001);
    EXPECT_NEAR(Curve::easeInOut(100ms).progress(25ms), 0.129, 0.002);
    EXPECT_NEAR(Curve::easeOut(100ms).progress(50ms), 0.685, 0.002);
    EXPECT_NEAR(peakOf(Curve::spring(300ms, 0.66)), 1.063, 0.002);
    EXPECT_EQ(peakOf(Curve::spring(300ms, 1)), 1);
}

TEST(Curve, ASpringHasSettledWhenItEnds) {
    for (const qreal damping : {0.3, 0.66, 0.9, 0.99, 1.0}) {
        const Curve spring = Curve::spring(300ms, damping);
        EXPECT_NEAR(spring.progress(spring.duration() - 1ms), 1, 0.004) << damping;
    }
}

TEST(AnimatedValue, OnlyTheLastMotionCompletesAndItMayDeleteTheValue) {
    qreal last = 0;
    auto value = std::make_unique<AnimatedValue>(0, [&](qreal step) { last = step; });
    value->animateTo(5, Curve::linear(0ms), [] { ADD_FAILURE() << "A replaced motion completed."; });
    value->animateTo(10, Curve::easeOut(30ms), [&] { value.reset(); });

    ASSERT_TRUE(test::waitUntil([&] { return !value; }));
    EXPECT_EQ(last, 10);
}

} // namespace
} // namespace tolva
