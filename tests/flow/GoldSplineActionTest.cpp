/*
 * Checks a flight from one point to another that bulges to one side of the straight line, with a
 * bulge depth drawn at random when the action is created. Tests that need known coordinates seed
 * the generator just before the create call, because the depth is the next number drawn. The start
 * and end points alone decide the mode, and the mode decides the side of the bulge. Positions are
 * sampled directly with positionAt or read from a node after the action has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/base/GoldSplineAction.h"
#include "game/base/Math.h"
#include "tests/flow/CurveSamples.h"
#include "tests/flow/FlowFixture.h"

namespace {

using engine::Vec2;
using flow_test::Sample;

class GoldSplineActionTest : public flow_test::FlowTest {
protected:
    // Seeds Math so that the next flight draws the apex depth `depth` (found by trying
    // seeds, so the test does not depend on the C library's generator).
    static void seedForDepth(int depth) {
        for (unsigned seed = 1; seed < 100000; ++seed) {
            // The trial draw uses up the first number of the seed, so a match is seeded a second
            // time to rewind the generator. The create call that follows then draws that same
            // number.
            Math::seed(seed);
            if (Math::random(160, 220) == depth) {
                Math::seed(seed);
                return;
            }
        }
        // FAIL() expands to a plain return, so this helper has to return void.
        FAIL() << "no seed draws " << depth;
    }

    // Signed distance of p from the line from a to b, positive on its left.
    static float leftOf(Vec2 a, Vec2 b, Vec2 p) {
        // The 2D cross product of the line and the offset to p, divided by the line's length, is
        // the perpendicular distance. For a = (0, 0), b = (0, 10), p = (-3, 5) it is (0 × 5 + 10 ×
        // 3) / 10 = 3, so p is on the left. The points a and b must differ, or the length is zero.
        const Vec2 d = b - a;
        return (d.x * (p.y - a.y) - d.y * (p.x - a.x)) / d.length();
    }
};

TEST_F(GoldSplineActionTest, ModeFollowsWhereTheFlightStarts) {
    struct Case {
        Vec2 from, to;
        int mode;
    };
    const std::vector<Case> cases = {
        {{300, 100}, {-100, 700}, 1},   // start right of the end, at x >= 250
        {{250, 100}, {250, 700}, 1},    // equal x counts as "right of"
        {{249, 100}, {-100, 700}, 2},   // right of the end, x < 250
        {{0, 100}, {400, 700}, -1},     // left of the end
        {{-249, 100}, {400, 700}, -1},  //
        {{-250, 100}, {400, 700}, -2},  // left of the end, at x <= -250
    };
    // The start's x is compared with the end's x for the sign, then with 250 or -250 for the
    // number. The flights here are all longer than 300 units, so they also count as curved.
    for (const Case& c : cases) {
        auto* gold = GoldSplineAction::create(1, c.from, c.to, 1);
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(gold->getMode(), c.mode) << c.from.x;
        EXPECT_TRUE(gold->isCurved());
    }
}

TEST_F(GoldSplineActionTest, SampledPositionsOfBothBulges) {
    seedForDepth(200);
    auto* right = GoldSplineAction::create(1, {300, 100}, {-100, 700}, 1);
    EXPECT_FLOAT_EQ(right->getApexDepth(), 200);
    EXPECT_EQ(right->getMode(), 1);
    flow_test::expectSamples(*right,
                             {
                                 {0, {300, 100}},
                                 {0.25f, {255.88161f, -98.63988f}},
                                 {0.5f, {174.50881f, -64.85318f}},
                                 {0.75f, {55.88161f, 201.36012f}},
                                 {0.99f, {-93.04945f, 675.59181f}},
                                 {1, {-100, 700}},
                             },
                             0.05f);
    // The first create used up its draw, so the depth has to be seeded again before the second
    // one.
    seedForDepth(200);
    auto* left = GoldSplineAction::create(1, {100, 100}, {-100, 700}, 1);
    EXPECT_EQ(left->getMode(), 2);
    flow_test::expectSamples(*left,
                             {
                                 {0, {100, 100}},
                                 {0.25f, {286.93530f, 27.12477f}},
                                 {0.5f, {315.91373f, 102.83303f}},
                                 {0.75f, {186.93530f, 327.12477f}},
                                 {0.99f, {-85.48982f, 682.23219f}},
                                 {1, {-100, 700}},
                             },
                             0.05f);
}

TEST_F(GoldSplineActionTest, ModesOneAndMinusOneBulgeLeftTwoAndMinusTwoRight) {
    const std::vector<std::pair<Vec2, Vec2>> flights = {{{300, 100}, {-100, 700}},
                                                        {{100, 100}, {-100, 700}},
                                                        {{0, 100}, {400, 700}},
                                                        {{-300, 100}, {400, 700}}};
    for (const auto& [from, to] : flights) {
        auto* gold = GoldSplineAction::create(1, from, to, 1);
        // Multiplying by -1 for modes 2 and -2 turns "right of the line" into a positive number,
        // so one comparison serves all four flights.
        const float side = gold->getMode() == 1 || gold->getMode() == -1 ? 1.0f : -1.0f;
        // The ends are left out because the distance from the line is zero there.
        for (float t = 0.05f; t < 0.96f; t += 0.05f) {
            EXPECT_GT(side * leftOf(from, to, gold->positionAt(t)), 0)
                << "mode " << gold->getMode() << " t " << t;
        }
    }
}

TEST_F(GoldSplineActionTest, ApexDepthIsDrawnFrom160To219) {
    // Both start values lie outside the possible range, so the first draw replaces them.
    int lowest = 1000;
    int highest = 0;
    for (int i = 0; i < 2000; ++i) {
        auto* gold = GoldSplineAction::create(1, {300, 100}, {-100, 700}, 1);
        const float depth = gold->getApexDepth();
        EXPECT_EQ(depth, std::floor(depth));
        lowest = std::min(lowest, static_cast<int>(depth));
        highest = std::max(highest, static_cast<int>(depth));
    }
    // The upper bound passed to the generator is exclusive, hence 219 and not 220. With 60
    // possible depths, 2000 draws practically always reach both ends of the range.
    EXPECT_EQ(lowest, 160);
    EXPECT_EQ(highest, 219);
}

TEST_F(GoldSplineActionTest, TheScaleArgumentIsIgnored) {
    seedForDepth(180);
    auto* scaled = GoldSplineAction::create(1, {300, 100}, {-100, 700}, 3.5f);
    // Without the same seed the two flights would differ in depth, and a difference in position
    // would say nothing about the scale.
    seedForDepth(180);
    auto* plain = GoldSplineAction::create(1, {300, 100}, {-100, 700}, 1);
    EXPECT_FLOAT_EQ(scaled->getApexDepth(), 180);
    for (float t : {0.2f, 0.5f, 0.8f}) {
        EXPECT_EQ(scaled->positionAt(t), plain->positionAt(t)) << t;
    }
}

TEST_F(GoldSplineActionTest, PathsNotLongerThanTheRunFlyStraight) {
    struct Case {
        Vec2 from, to;
    };
    // 223.6 units; exactly 300 (no rise to divide by); no length at all.
    for (const Case& c :
         std::vector<Case>{{{0, 0}, {100, 200}}, {{10, 10}, {190, 250}}, {{50, 50}, {50, 50}}}) {
        // The run is 300 units. The second case has offsets 180 and 240, so its length is √(32400
        // + 57600) = 300 exactly, which still counts as straight.
        auto* gold = GoldSplineAction::create(1, c.from, c.to, 1);
        EXPECT_FALSE(gold->isCurved());
        const Vec2 d = c.to - c.from;
        flow_test::expectSamples(*gold, {{0, c.from},
                                         {0.25f, c.from + d * 0.25f},
                                         {0.5f, c.from + d * 0.5f},
                                         {0.9f, c.from + d * 0.9f},
                                         {1, c.to}});
    }
    // Just longer than the run: a curve, and a finite one.
    auto* gold = GoldSplineAction::create(1, {0, 0}, {0, 300.5f}, 1);
    EXPECT_TRUE(gold->isCurved());
    for (float t = 0; t < 1; t += 0.1f) {
        EXPECT_TRUE(std::isfinite(gold->positionAt(t).x) && std::isfinite(gold->positionAt(t).y));
    }
}

TEST_F(GoldSplineActionTest, TheItemEndsOnTheEndPointExactly) {
    for (float duration : {0.0f, 0.35f, 0.8f, 1.3f}) {
        // Moving the node away first keeps the previous pass's end position from satisfying the
        // check.
        node_->setPosition(0, 0);
        node_->runAction(GoldSplineAction::create(duration, {300, 100}, {-100, 700}, 1));
        runToEnd();
        EXPECT_EQ(node_->getPosition(), Vec2(-100, 700)) << duration;
    }
    // Times past 1 are held at the end point. Plain extrapolation of this straight flight would
    // give (150, 75).
    EXPECT_EQ(GoldSplineAction::create(1, {0, 0}, {100, 50}, 1)->positionAt(1.5f), Vec2(100, 50));
}

TEST_F(GoldSplineActionTest, CloneKeepsTheDepthAndDrawsNothing) {
    Math::seed(77);
    auto* gold = GoldSplineAction::create(0.7f, {300, 100}, {-100, 700}, 1);
    auto* copy = dynamic_cast<GoldSplineAction*>(gold->clone());
    // This number depends on how many draws came before it. The second run repeats the seed and
    // the create call without the clone, so equal numbers mean the clone drew none.
    const int nextAfterClone = Math::random(1000);
    Math::seed(77);
    GoldSplineAction::create(0.7f, {300, 100}, {-100, 700}, 1);
    EXPECT_EQ(Math::random(1000), nextAfterClone);  // the clone used no random number

    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.7f);
    EXPECT_EQ(copy->getApexDepth(), gold->getApexDepth());
    for (float t : {0.0f, 0.3f, 0.6f, 0.95f, 1.0f}) {
        EXPECT_EQ(copy->positionAt(t), gold->positionAt(t)) << t;
    }
}

TEST_F(GoldSplineActionTest, ReverseFliesBackWithTheSameDepth) {
    auto* gold = GoldSplineAction::create(1, {300, 100}, {-100, 700}, 1);
    auto* back = dynamic_cast<GoldSplineAction*>(gold->reverse());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getFrom(), Vec2(-100, 700));
    EXPECT_EQ(back->getTo(), Vec2(300, 100));
    // A reverse that drew its own depth would match in about one case out of 60.
    EXPECT_EQ(back->getApexDepth(), gold->getApexDepth());
    // Modes 1 and -1 both bulge to the left of their own direction, so the way back passes on the
    // other side of the line.
    EXPECT_EQ(back->getMode(), -1);  // now it starts left of its end
    EXPECT_NEAR(back->positionAt(0).x, -100, 0.01f);
    EXPECT_NEAR(back->positionAt(0).y, 700, 0.01f);
    // The end is compared exactly because it is returned as given, while the start comes out of
    // the curve calculation and gets a tolerance.
    EXPECT_EQ(back->positionAt(1), Vec2(300, 100));
}

}  // namespace
