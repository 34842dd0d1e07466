/*
 * Drives a timeline loaded from a layout file and reads the results off the nodes it animates. The
 * fixture puts the layout's tree in the scene and runs the timeline as an action on its root.
 * Tests then either pause at one frame and compare node properties, or start playback, advance the
 * app by whole steps, and check the current frame, the playing state and how often the callbacks
 * came.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ContentFixture.h"
#include "engine/content/Sprite.h"
#include "engine/content/Timeline.h"

namespace {

using content_test::ContentTest;
using engine::Node;
using engine::Timeline;

class TimelineTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        loadTestSheet();
        root_ = engine::loadLayout("layout/timeline.csb");
        scene()->addChild(root_);
        mover_ = root_->getChildByName<engine::Sprite>("mover");
        // A fatal failure here ends SetUp and makes gtest skip the test body, so the tests use
        // mover_ without checking it again.
        ASSERT_NE(mover_, nullptr);
        // The same path is loaded twice: the first load gives the nodes, this one the action that
        // moves them once it runs on root_.
        timeline_ = engine::loadTimeline("layout/timeline.csb");
        root_->runAction(timeline_);
    }

    // Plays from `frame` paused there, so a frame can be inspected on its own.
    void showFrame(int frame) { timeline_->pauseAtFrame(frame); }

    Node* root_ = nullptr;
    engine::Sprite* mover_ = nullptr;
    Timeline* timeline_ = nullptr;
};

TEST_F(TimelineTest, EachKeyframeKindIsApplied) {
    showFrame(5);
    // Position blends evenly: halfway to the (100, 50) that frame 15 shows.
    EXPECT_NEAR(mover_->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(mover_->getPositionY(), 25, 1e-3);
    EXPECT_NEAR(mover_->getScaleX(), 1.5f, 1e-3) << "quadIn: a quarter of the way at half time";
    EXPECT_NEAR(mover_->getScaleY(), 1.25f, 1e-3);
    EXPECT_NEAR(mover_->getRotation(), 15, 1e-3);
    // Opacity reaches 0 at frame 30; a straight line from 255 at frame 0 gives 255 * 25 / 30 =
    // 212.5 here, so the tolerance accepts rounding either way.
    EXPECT_NEAR(mover_->getOpacity(), 212, 1);
    EXPECT_TRUE(mover_->isVisible());
    // Halfway from white to the red of frame 15: 127.5, rounded up.
    EXPECT_EQ(mover_->getColor(), engine::Color3B(255, 128, 128));
    EXPECT_EQ(mover_->getSpriteFrameName(), "test/upright.png");

    showFrame(15);
    EXPECT_EQ(mover_->getPosition(), engine::Vec2(100, 50));
    EXPECT_FALSE(mover_->isVisible()) << "visibility switches, never blends";
    EXPECT_EQ(mover_->getColor(), engine::Color3B(255, 0, 0)) << "holds after the last key";

    showFrame(25);
    EXPECT_EQ(mover_->getPosition(), engine::Vec2(100, 50)) << "a key without tween holds";
    EXPECT_TRUE(mover_->isVisible());
    EXPECT_EQ(mover_->getSpriteFrameName(), "test/rotated.png");
    // The size follows the new sprite frame, not the one the node was loaded with.
    EXPECT_EQ(mover_->getContentSize(), engine::Size(30, 60));

    showFrame(30);
    EXPECT_EQ(mover_->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(mover_->getOpacity(), 0);
}

TEST_F(TimelineTest, DuplicateNamesResolveToTheRightNode) {
    showFrame(0);
    // Taken by index, because a lookup by name could not tell the twins apart.
    Node* first = root_->getChildren()[1];
    Node* second = root_->getChildren()[2];
    ASSERT_EQ(first->getName(), "twin");
    ASSERT_EQ(second->getName(), "twin");
    EXPECT_EQ(first->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(second->getPosition(), engine::Vec2(5, 5));
    // The second "pair" of the file sorts before the first (lower z-order): its track
    // still finds it.
    Node* lowPair = root_->findChildByName("pair");
    ASSERT_NE(lowPair, nullptr);
    EXPECT_EQ(lowPair->getLocalZOrder(), 0);
    EXPECT_EQ(lowPair->getPosition(), engine::Vec2(7, 7));
}

TEST_F(TimelineTest, PlaysOnceToTheLastFrameAndCallsBack) {
    int lastFrames = 0;
    timeline_->setLastFrameCallback([&] { ++lastFrames; });
    timeline_->playFrom(0, false);
    EXPECT_EQ(timeline_->getCurrentFrame(), 0);
    app().step(10);
    EXPECT_EQ(timeline_->getCurrentFrame(), 10) << "one frame per 1/60 s";
    // 10 + 25 steps would be frame 35: playback stops at 30, and the surplus steps must not call
    // back again.
    app().step(25);
    EXPECT_EQ(timeline_->getCurrentFrame(), 30);
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(root_->getNumberOfRunningActions(), 1u) << "stays on its node";
}

TEST_F(TimelineTest, LoopingNamedAnimationWrapsAndEndsEveryCycle) {
    std::vector<int> endsAt;
    int lastFrames = 0;
    timeline_->setLastFrameCallback([&] { ++lastFrames; });
    timeline_->setAnimationEndCallback("normal",
                                       [&] { endsAt.push_back(timeline_->getCurrentFrame()); });
    ASSERT_TRUE(timeline_->playAnimation("normal", true));
    EXPECT_EQ(timeline_->getPlayingAnimation(), "normal");
    // Frames 0 to 10 make a cycle of 11 steps, so the eleventh lands on 0 again.
    app().step(11);
    EXPECT_EQ(timeline_->getCurrentFrame(), 0) << "frame after the last is the first";
    // 33 steps in all are three cycles. The end callback must run before the wrap, or it would
    // record 0 instead of 10.
    app().step(22);
    EXPECT_EQ(endsAt, (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(lastFrames, 3);
    EXPECT_TRUE(timeline_->isPlaying());
    EXPECT_LE(mover_->getPositionX(), 100);
}

TEST_F(TimelineTest, EndCallbackMayStartAnotherAnimation) {
    // The fox's pattern: play "notify" once, back to "normal" when it completes.
    timeline_->setAnimationEndCallback("first", [&] { timeline_->playAnimation("normal", true); });
    ASSERT_TRUE(timeline_->playAnimation("first", false));
    // The tenth step ends "first" and runs the callback inside the timeline's own update. Whatever
    // the timeline does after the callback must not stop or move the animation just started.
    app().step(10);
    EXPECT_EQ(timeline_->getPlayingAnimation(), "normal");
    EXPECT_TRUE(timeline_->isPlaying());
    EXPECT_EQ(timeline_->getCurrentFrame(), 0);
    app().step(3);
    EXPECT_EQ(timeline_->getCurrentFrame(), 3);
}

TEST_F(TimelineTest, PausesUnknownNamesAndOneFrameRanges) {
    timeline_->pauseAtFrame(12);
    app().step(5);
    EXPECT_EQ(timeline_->getCurrentFrame(), 12);
    // A failed start leaves the paused frame as it was.
    EXPECT_FALSE(timeline_->playAnimation("nope", true));
    EXPECT_EQ(timeline_->getCurrentFrame(), 12);
    EXPECT_TRUE(timeline_->hasAnimation("first"));

    int ends = 0;
    timeline_->setAnimationEndCallback("single", [&] { ++ends; });
    ASSERT_TRUE(timeline_->playAnimation("single", false));
    // The range is frame 5 alone: it still ends, and the further steps do not end it again.
    app().step(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(timeline_->getCurrentFrame(), 5);
    EXPECT_FALSE(timeline_->isPlaying());
}

TEST_F(TimelineTest, SpeedScalesTime) {
    timeline_->setSpeed(0.5f);
    timeline_->playFrom(0, false);
    // 20 steps at half speed are 10 frames.
    app().step(20);
    EXPECT_EQ(timeline_->getCurrentFrame(), 10);
}

}  // namespace
