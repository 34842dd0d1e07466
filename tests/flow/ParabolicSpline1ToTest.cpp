/*
 * Checks a flight along a parabola given by its two ends and the height of its apex. The x
 * coordinate moves evenly with time and y follows from the vertex and the curvature. Ends with
 * equal x, or an apex height between the ends, leave no such parabola and take other paths, which
 * are sampled here too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/base/ParabolicSpline1To.h"
#include "tests/flow/CurveSamples.h"
#include "tests/flow/FlowFixture.h"

namespace {

using engine::Vec2;
using flow_test::Sample;

class ParabolicSpline1ToTest : public flow_test::FlowTest {};

TEST_F(ParabolicSpline1ToTest, SymmetricArcPeaksHalfWay) {
    auto* arc = ParabolicSpline1To::create(1, {0, 0}, {100, 0}, 100);
    ASSERT_NE(arc, nullptr);
    EXPECT_FALSE(arc->isVertical());
    EXPECT_FLOAT_EQ(arc->getVertexX(), 50);
    // From the vertex (50, 100) down to y = 0 at x = 0 the curvature is -100 / 50² = -0.04. At x =
    // 10 that gives 100 - 0.04 × 40² = 36.
    EXPECT_FLOAT_EQ(arc->getCurvature(), -0.04f);
    flow_test::expectSamples(*arc, {{0, {0, 0}},
                                    {0.1f, {10, 36}},
                                    {0.25f, {25, 75}},
                                    {0.5f, {50, 100}},
                                    {0.75f, {75, 75}},
                                    {1, {100, 0}}});
}

TEST_F(ParabolicSpline1ToTest, LopsidedArcHasItsApexNearerTheLowerEnd) {
    // r = √(100 / 400) = 0.5: apex at x = 200, curvature -0.01.
    auto* arc = ParabolicSpline1To::create(1, {0, 0}, {300, 300}, 400);
    // The ratio r compares the apex's distances to the two ends: 300 / (1 + 0.5) = 200 from the
    // start and 100 from the end. The curvature is then -400 / 200² = -0.01.
    EXPECT_FLOAT_EQ(arc->getVertexX(), 200);
    EXPECT_FLOAT_EQ(arc->getCurvature(), -0.01f);
    flow_test::expectSamples(*arc, {{0, {0, 0}},
                                    {1.0f / 3, {100, 300}},
                                    {2.0f / 3, {200, 400}},
                                    {0.9f, {270, 351}},
                                    {1, {300, 300}}});
}

TEST_F(ParabolicSpline1ToTest, EqualXRisesToTheApexThenFalls) {
    // Total travel 150: up 100 in the first 100/150 of the time, down 50 in the rest.
    auto* arc = ParabolicSpline1To::create(1, {0, 0}, {0, 50}, 100);
    EXPECT_TRUE(arc->isVertical());
    flow_test::expectSamples(*arc,
                             {{0, {0, 0}},
                              {0.2f, {0, 30}},
                              {0.6f, {0, 90}},
                              {0.66f, {0, 99}},
                              {0.7f, {0, 95}},
                              {0.8f, {0, 80}},
                              {0.9f, {0, 65}},
                              {1, {0, 50}}},
                             0.05f);
    // An apex below both ends dips first.
    auto* dip = ParabolicSpline1To::create(1, {5, 0}, {5, 50}, -100);
    // Travel is 100 down and 150 up, 250 in all, so the turn comes at 100 / 250 = 0.4 of the time.
    flow_test::expectSamples(*dip, {{0.2f, {5, -50}}, {0.4f, {5, -100}}, {0.8f, {5, 0}}}, 0.05f);
}

TEST_F(ParabolicSpline1ToTest, ApexBetweenTheEndsFliesStraight) {
    // No parabola with its vertex at y = 100 passes through both y = 0 and y = 200.
    auto* arc = ParabolicSpline1To::create(1, {0, 0}, {100, 200}, 100);
    EXPECT_FALSE(arc->isArc());
    flow_test::expectSamples(*arc, {{0.25f, {25, 50}}, {0.5f, {50, 100}}, {1, {100, 200}}});
    auto* up = ParabolicSpline1To::create(1, {0, 0}, {0, 200}, 150);
    flow_test::expectSamples(*up, {{0.5f, {0, 100}}, {0.75f, {0, 150}}});
}

TEST_F(ParabolicSpline1ToTest, AnEndOnTheApexHeightIsTheVertex) {
    // The start is the vertex, so y = 100 - 0.01 × x², which is 75 at x = 50.
    auto* fromApex = ParabolicSpline1To::create(1, {0, 100}, {100, 0}, 100);
    flow_test::expectSamples(*fromApex, {{0, {0, 100}}, {0.5f, {50, 75}}, {1, {100, 0}}});
    auto* toApex = ParabolicSpline1To::create(1, {0, 0}, {100, 100}, 100);
    flow_test::expectSamples(*toApex, {{0, {0, 0}}, {0.5f, {50, 75}}, {0.99f, {99, 99.99f}}});
    auto* flat = ParabolicSpline1To::create(1, {0, 100}, {100, 100}, 100);
    flow_test::expectSamples(*flat, {{0.5f, {50, 100}}});
    // The total travel is zero here, and the position must still be a finite one.
    auto* still = ParabolicSpline1To::create(1, {0, 100}, {0, 100}, 100);
    flow_test::expectSamples(*still, {{0.5f, {0, 100}}});
}

TEST_F(ParabolicSpline1ToTest, RunOnANodeItLandsOnTheEnd) {
    node_->runAction(ParabolicSpline1To::create(0.5f, {0, 0}, {100, 0}, 100));
    app_->advance(0.25f);
    // x moves 200 units a second, so this tolerance allows a slip of 2.5 ms, less than one frame.
    EXPECT_NEAR(node_->getPositionX(), 50, 0.5f);
    EXPECT_NEAR(node_->getPositionY(), 100, 0.5f);
    runToEnd();
    EXPECT_EQ(node_->getPosition(), Vec2(100, 0));
}

TEST_F(ParabolicSpline1ToTest, ReverseSwapsTheEndsAndCloneCopies) {
    auto* arc = ParabolicSpline1To::create(0.8f, {0, 0}, {300, 300}, 400);
    auto* back = dynamic_cast<ParabolicSpline1To*>(arc->reverse());
    auto* copy = dynamic_cast<ParabolicSpline1To*>(arc->clone());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 0.8f);
    // The apex stays at (200, 400) but is now 100 units from the start, so it is reached at a
    // third of the time instead of two thirds.
    flow_test::expectSamples(*back, {{0, {300, 300}}, {1.0f / 3, {200, 400}}, {1, {0, 0}}});
    for (float t : {0.0f, 0.2f, 0.5f, 1.0f}) {
        EXPECT_EQ(copy->positionAt(t), arc->positionAt(t)) << t;
    }
}

}  // namespace
