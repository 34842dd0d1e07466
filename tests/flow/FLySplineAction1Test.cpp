#include <gtest/gtest.h>

#include <cmath>

#include "game/base/FLySplineAction1.h"
#include "tests/flow/CurveSamples.h"
#include "tests/flow/FlowFixture.h"

namespace {

using engine::Vec2;
using flow_test::Sample;

class FLySplineAction1Test : public flow_test::FlowTest {};

TEST_F(FLySplineAction1Test, FourHundredUnitsInOneSecondWobbleTwiceWithADecayingSwing) {
    auto* fly = FLySplineAction1::create(1.0f, {100, 200}, {500, 200});
    ASSERT_NE(fly, nullptr);
    EXPECT_FLOAT_EQ(fly->getAmplitude(), 120);
    EXPECT_NEAR(fly->getAngularRate(), 4 * M_PI, 1e-5);
    // Peaks of the swing at every eighth: 120 × (1 - 0.75 t) to the left, then the right.
    flow_test::expectSamples(*fly, {
                                       {0, {100, 200}},
                                       {0.125f, {150, 308.75f}},
                                       {0.25f, {200, 200}},
                                       {0.375f, {250, 113.75f}},
                                       {0.5f, {300, 200}},
                                       {0.625f, {350, 263.75f}},
                                       {0.875f, {450, 158.75f}},
                                       {1, {500, 200}},
                                   });
}

TEST_F(FLySplineAction1Test, DiagonalFlightWobblesAcrossItsOwnDirection) {
    // 500 units over 2 s: one period, amplitude 120 × √1.25.
    auto* fly = FLySplineAction1::create(2.0f, {0, 0}, {300, 400});
    ASSERT_NE(fly, nullptr);
    EXPECT_NEAR(fly->getAmplitude(), 134.16408f, 1e-3);
    flow_test::expectSamples(*fly, {
                                       {0, {0, 0}},
                                       {0.25f, {-12.20665f, 165.40499f}},
                                       {0.5f, {150, 200}},
                                       {0.75f, {271.95743f, 264.78193f}},
                                       {1, {300, 400}},
                                   });
}

TEST_F(FLySplineAction1Test, TheEndIsNotSnappedWhenTheSwingIsNotBackAtZero) {
    // 0.6 s: the last frame is at 4π / 0.6 of the wobble, a quarter of 120 × sin(2π/3)
    // beside the end point.
    node_->runAction(FLySplineAction1::create(0.6f, {100, 200}, {500, 200}));
    runToEnd();
    EXPECT_NEAR(node_->getPositionX(), 500, 0.01f);
    EXPECT_NEAR(node_->getPositionY(), 225.98076f, 0.01f);
}

TEST_F(FLySplineAction1Test, RunOnANodeItPassesEveryFrameAlongTheCurve) {
    auto* fly = FLySplineAction1::create(1.0f, {100, 200}, {500, 200});
    node_->runAction(fly);
    app_->advance(0.25f);
    EXPECT_NEAR(node_->getPositionX(), 200, 0.5f);
    EXPECT_EQ(runToEnd(), 45);  // 60 frames in all
    EXPECT_NEAR(node_->getPositionX(), 500, 0.01f);
    EXPECT_NEAR(node_->getPositionY(), 200, 0.01f);
}

TEST_F(FLySplineAction1Test, DegenerateFlightsStayFinite) {
    // No distance: no direction and no wobble. No duration: lands on the end at once.
    auto* still = FLySplineAction1::create(1.0f, {40, 40}, {40, 40});
    flow_test::expectSamples(*still, {{0.3f, {40, 40}}, {1, {40, 40}}});
    node_->runAction(FLySplineAction1::create(0, {0, 0}, {300, 400}));
    EXPECT_EQ(runToEnd(), 1);
    EXPECT_EQ(node_->getPosition(), Vec2(300, 400));
}

TEST_F(FLySplineAction1Test, ReverseSwapsTheEndsAndCloneCopies) {
    auto* fly = FLySplineAction1::create(2.0f, {0, 0}, {300, 400});
    auto* back = dynamic_cast<FLySplineAction1*>(fly->reverse());
    auto* copy = dynamic_cast<FLySplineAction1*>(fly->clone());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(back->getFrom(), Vec2(300, 400));
    EXPECT_EQ(back->getTo(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(back->getDuration(), 2.0f);
    EXPECT_FLOAT_EQ(back->getAmplitude(), fly->getAmplitude());
    // The way back wobbles to its own left, which is the other side of the line.
    flow_test::expectSamples(*back, {{0.5f, {150, 200}}, {0.25f, {312.2066f, 234.5950f}}});
    for (float t : {0.0f, 0.1f, 0.33f, 0.8f, 1.0f}) {
        EXPECT_EQ(copy->positionAt(t), fly->positionAt(t)) << t;
    }
}

}  // namespace
