/*
 * Checks the random helpers, which draw from one generator set by Math::seed, and the trigonometry
 * in degrees. Each random test seeds first, so a failure repeats with the same numbers whatever
 * ran before it. Integer ranges leave out their upper bound, while the float range may reach it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "game/base/Math.h"

namespace {

struct Point {
    float x;
    float y;
};

TEST(MathTest, DegenerateRangesAnswerTheLowerBound) {
    Math::seed(7);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Math::random(0), 0);
        EXPECT_EQ(Math::random(-3), 0);
        EXPECT_EQ(Math::random(5, 5), 5);
        EXPECT_EQ(Math::random(7, 3), 7);
    }
}

TEST(MathTest, IntegerRangesCoverEveryValueAndExcludeTheUpperBound) {
    Math::seed(11);
    std::set<int> seenN;
    std::set<int> seenAB;
    for (int i = 0; i < 2000; ++i) {
        const int n = Math::random(6);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 6);
        seenN.insert(n);
        const int ab = Math::random(-2, 3);
        ASSERT_GE(ab, -2);
        ASSERT_LT(ab, 3);
        seenAB.insert(ab);
    }
    EXPECT_EQ(seenN.size(), 6u);
    EXPECT_EQ(seenAB, (std::set<int>{-2, -1, 0, 1, 2}));
    // A span wider than int32 must not overflow.
    const int wide = Math::random(-2000000000, 2000000000);
    // The span is 4000000000, above the int32 limit of 2147483647.
    EXPECT_GE(wide, -2000000000);
    EXPECT_LT(wide, 2000000000);
}

TEST(MathTest, FloatRangeStaysInsideBothEnds) {
    Math::seed(3);
    for (int i = 0; i < 5000; ++i) {
        const float f = Math::random(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
    }
}

TEST(MathTest, TheSameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(Math::random(1000));
            // Both overloads are mixed so that the boolean draw has to follow the seed too.
            values.push_back(Math::random() ? 1 : 0);
        }
        return values;
    };
    Math::seed(42);
    const std::vector<int> first = draw();
    Math::seed(42);
    EXPECT_EQ(draw(), first);
}

TEST(MathTest, DegreeTrigonometryAndRotation) {
    EXPECT_NEAR(Math::sin_d(90.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Math::cos_d(180.0f), -1.0f, 1e-6f);
    EXPECT_NEAR(Math::sin_d(30.0f), 0.5f, 1e-6f);
    // Angles run clockwise from straight up, seen from the first point: a step of (1, 0) is 90,
    // and (5, 5) to (4, 5) is a step of (-1, 0), hence -90.
    EXPECT_NEAR(Math::getRotation(Point{0, 0}, Point{1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Math::getRotation(Point{0, 0}, Point{0, 1}), 0.0f, 1e-4f);
    EXPECT_NEAR(Math::getRotation(Point{0, 0}, Point{0, -1}), 180.0f, 1e-4f);
    EXPECT_NEAR(Math::getRotation(Point{5, 5}, Point{4, 5}), -90.0f, 1e-4f);
}

}  // namespace
