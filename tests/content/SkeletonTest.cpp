/*
 * Plays frame animations on a skeleton node by advancing the app's clock, and checks the current
 * frame, the completion events and the quads drawn. The fixture adds the skeleton to the scene and
 * records each completion as text, so a test sets an animation, advances time and then compares
 * the record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFixture.h"
#include "engine/content/SkeletonAnimation.h"

namespace {

using content_test::ContentTest;
using engine::SkeletonAnimation;

class SkeletonTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        hero_ = SkeletonAnimation::createWithFiles("spine/hero.json", "spine/hero.atlas");
        // Entries read as track, colon, name, such as "0:jump". The listener captures the fixture,
        // so it must not be called once the fixture is gone.
        hero_->setCompleteListener([this](int track, const std::string& name) {
            completed_.push_back(std::to_string(track) + ":" + name);
        });
        scene()->addChild(hero_);
    }
    SkeletonAnimation* hero_ = nullptr;
    std::vector<std::string> completed_;
};

TEST_F(SkeletonTest, OnceCompletesOnceAndHoldsTheLastFrame) {
    ASSERT_TRUE(hero_->isLoaded());
    ASSERT_TRUE(hero_->setAnimation(0, "jump", false));
    EXPECT_EQ(hero_->getCurrentFrameIndex(0), 0);
    app().advance(0.12f);
    EXPECT_EQ(hero_->getCurrentFrameIndex(0), 1);
    // 0.12 + 0.23 = 0.35 s, which is past the end of the jump, so it completes and stays at index
    // 2. The further second must add no event.
    app().advance(0.23f);
    EXPECT_EQ(completed_, (std::vector<std::string>{"0:jump"}));
    EXPECT_EQ(hero_->getCurrentFrameIndex(0), 2);
    app().advance(1.0f);
    EXPECT_EQ(completed_.size(), 1u);
}

TEST_F(SkeletonTest, LoopingCompletesEveryCycle) {
    hero_->setAnimation(0, "idle", true);  // two frames at 10 per second: 0.2 s a cycle
    // 0.65 s holds three whole cycles of 0.2 s and part of a fourth, so a single advance may have
    // to report several completions.
    app().advance(0.65f);
    EXPECT_EQ(completed_, (std::vector<std::string>{"0:idle", "0:idle", "0:idle"}));
}

TEST_F(SkeletonTest, ListenerMaySwitchBackAndQueuedAnimationsFollow) {
    // This replaces the fixture's listener. It sets a new animation on the very track that is
    // reporting its completion, so the skeleton must tolerate that track changing during the call.
    hero_->setCompleteListener([this](int, const std::string& name) {
        completed_.push_back(name);
        if (name == "jump") {
            hero_->setAnimation(0, "idle", true);
        }
    });
    hero_->setAnimation(0, "jump", false);
    app().advance(0.35f);
    EXPECT_EQ(hero_->getCurrentAnimation(0), "idle");

    hero_->setAnimation(1, "idle", false);
    hero_->addAnimation(1, "jump", false);
    // The unlooped idle lasts 0.2 s, so by 0.25 s the queued jump has taken over.
    app().advance(0.25f);
    EXPECT_EQ(hero_->getCurrentAnimation(1), "jump");
}

TEST_F(SkeletonTest, UnknownNamesAndClearedTracksChangeNothing) {
    EXPECT_FALSE(hero_->setAnimation(0, "fly", true));
    EXPECT_EQ(hero_->getCurrentAnimation(0), "");
    hero_->setAnimation(0, "idle", true);
    EXPECT_EQ(render(hero_).size(), 1u);
    hero_->clearTracks();
    app().advance(0.5f);
    EXPECT_TRUE(completed_.empty());
    EXPECT_EQ(render(hero_).size(), 0u);

    // Files that cannot be loaded still give a usable node, which refuses animations and draws
    // nothing.
    SkeletonAnimation* none =
        SkeletonAnimation::createWithFiles("spine/none.json", "spine/none.atlas");
    EXPECT_FALSE(none->isLoaded());
    EXPECT_FALSE(none->setAnimation(0, "idle", true));
    EXPECT_EQ(render(none).size(), 0u);
}

TEST_F(SkeletonTest, FramesSitOnThePivot) {
    hero_->setAnimation(0, "idle", true);
    engine::RenderQueue q = render(hero_);
    ASSERT_EQ(q.size(), 1u);
    // 20 × 40 frames, pivot at the bottom centre, node at the scene's origin.
    EXPECT_NEAR(q.commands()[0].corners[0].x, -10, 1e-4);
    EXPECT_NEAR(q.commands()[0].corners[0].y, 0, 1e-4);
    EXPECT_NEAR(q.commands()[0].corners[2].x, 10, 1e-4);
    EXPECT_NEAR(q.commands()[0].corners[2].y, 40, 1e-4);
}

}  // namespace
