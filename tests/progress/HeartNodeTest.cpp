/*
 * Drives a HeartNode inside a headless app and checks its still frames, its one-shot animation,
 * its return after a removal and its behaviour without a layout. The fixture puts a small layout
 * text under the heart's own file name before a test creates a heart, so the tests can expect
 * exact frames and opacities. They move time on by advancing the app, then read the heart's
 * timeline and the opacity of its "crack" image.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Timeline.h"
#include "engine/core/Scene.h"
#include "game/ui/HeartNode.h"

namespace {

// A heart whose "crack" image fades in over frames 0..60 and stays until frame 90.
constexpr const char* kHeartLayout = R"({
    "root": {"name": "root", "children": [
        {"type": "sprite", "name": "heart", "size": [60, 60]},
        {"type": "sprite", "name": "crack", "size": [60, 60], "timeline": [
            {"property": "opacity", "keys": [{"frame": 0, "value": 0},
                                             {"frame": 60, "value": 255},
                                             {"frame": 90, "value": 255}]}]}
    ]},
    "timeline": {"duration": 90}
})";

class HeartNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<engine::HeadlessApp>();
        std::string error;
        ASSERT_TRUE(engine::LayoutLoader::instance().addLayoutText(HeartNode::kLayoutFile,
                                                                   kHeartLayout, &error))
            << error;
        scene_ = engine::Scene::create();
        app_->runScene(scene_);
        app_->step();
    }

    void TearDown() override {
        // The scene pointer goes first, so nothing here still points at a scene once the app is
        // destroyed. Clearing the cache keeps this layout text from reaching the next test.
        scene_ = nullptr;
        app_.reset();
        engine::LayoutLoader::instance().clearCache();
    }

    HeartNode* addHeart() {
        HeartNode* heart = HeartNode::create();
        scene_->addChild(heart);
        return heart;
    }

    static int crackOpacity(HeartNode* heart) {
        return heart->getRootNode()->getChildByName("crack")->getOpacity();
    }

    std::unique_ptr<engine::HeadlessApp> app_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(HeartNodeTest, StillStatesShowTheWholeAndTheBrokenFrame) {
    HeartNode* heart = addHeart();
    heart->showBreakState();
    // Frame 60 is the first key that holds 255, so it is the earliest frame with the crack fully
    // shown.
    EXPECT_EQ(heart->getTimeline()->getCurrentFrame(), 60);
    EXPECT_EQ(crackOpacity(heart), 255);
    app_->advance(0.5f);  // paused: stays broken
    EXPECT_EQ(heart->getTimeline()->getCurrentFrame(), 60);
    heart->showNormalState();
    EXPECT_EQ(crackOpacity(heart), 0);
    EXPECT_FALSE(heart->getTimeline()->isPlaying());
}

TEST_F(HeartNodeTest, TheBreakAnimationPlaysOnceFromTheWholeHeart) {
    HeartNode* heart = addHeart();
    // Starting from the broken frame proves the rewind: without it the opacity would still be 255
    // after the play call.
    heart->showBreakState();
    heart->playBreakAnimation();
    EXPECT_EQ(crackOpacity(heart), 0);
    EXPECT_TRUE(heart->getTimeline()->isPlaying());
    app_->advance(0.5f);
    EXPECT_GT(crackOpacity(heart), 0);
    EXPECT_LT(crackOpacity(heart), 255);
    // The 3 second limit turns an animation that never ends into a failed assert instead of a
    // hang.
    ASSERT_TRUE(app_->stepUntil([&] { return !heart->getTimeline()->isPlaying(); }, 3.0f));
    EXPECT_EQ(heart->getTimeline()->getCurrentFrame(), 90);
    app_->advance(1.0f);  // no loop
    EXPECT_EQ(heart->getTimeline()->getCurrentFrame(), 90);
}

TEST_F(HeartNodeTest, AHeartTakenOutAndBackStillAnimates) {
    HeartNode* heart = addHeart();
    // This extra reference keeps the heart alive while it has no parent; it is given back once the
    // scene holds the heart again.
    heart->retain();
    heart->removeFromParent();  // with clean-up: its timeline stops
    scene_->addChild(heart);
    heart->release();
    heart->showBreakState();
    EXPECT_EQ(crackOpacity(heart), 255);
}

TEST_F(HeartNodeTest, WithoutItsLayoutTheHeartIsEmptyAndHarmless) {
    // Drops the text that SetUp registered, so this heart is created with no layout to load.
    engine::LayoutLoader::instance().clearCache();
    HeartNode* heart = addHeart();
    ASSERT_NE(heart, nullptr);
    heart->showNormalState();
    heart->showBreakState();
    heart->playBreakAnimation();
    app_->advance(1.0f);
    EXPECT_NE(heart->getRootNode(), nullptr);
}

}  // namespace
