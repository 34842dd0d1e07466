/*
 * Checks the test harness itself: bounded stepping, finding and printing nodes, recording audio
 * calls, and running an Application headlessly. TinyGame serves the last two tests; one runs it
 * through a backend's own loop until it ends itself, the other launches it and steps it by hand.
 */
#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Actions.h"
#include "engine/core/Application.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;
using Op = AudioCall::Op;

TEST(Harness, StepUntilStopsAtTheConditionOrTheBound) {
    HeadlessApp app;
    app.runScene(Scene::create());
    int frames = 0;
    // Without an interval the timer fires on every frame, so frames counts the steps taken.
    app.scene()->schedule([&](float) { ++frames; }, "count");
    EXPECT_TRUE(app.stepUntil([&] { return frames == 30; }, 1.0f));
    EXPECT_EQ(frames, 30);
    EXPECT_FALSE(app.stepUntil([] { return false; }, 0.5f));
    EXPECT_EQ(frames, 60);  // exactly 0.5 s more, then gave up
    // advance() returns the number of frames it ran: 0.1 s at 60 per second is 6.
    EXPECT_EQ(app.advance(0.1f), 6);
}

TEST(Harness, FindAndDumpShowTheTree) {
    HeadlessApp app;
    app.runScene(Scene::create());
    Node* panel = Node::create();
    app.scene()->addChild(panel, 2, std::string("ui"));
    auto* button = LayerColor::create(Color4B(0, 0, 0, 255), 10, 10);
    button->setVisible(false);
    button->setPosition(5, 6);
    panel->addChild(button, 0, std::string("btn_ok"));
    EXPECT_EQ(app.find("btn_ok"), button);
    EXPECT_EQ(app.find<LayerColor>("btn_ok"), button);
    // The name matches but the node is not a Scene, so the typed lookup answers null instead of a
    // wrongly cast pointer.
    EXPECT_EQ(app.find<Scene>("btn_ok"), nullptr);
    // Each level indents by two spaces; the quoted name appears only on nodes that have one, and
    // "hidden" only on invisible ones.
    EXPECT_EQ(app.dumpTree(),
              "Scene z=0 pos=(0, 0)\n"
              "  Node \"ui\" z=2 pos=(0, 0)\n"
              "    LayerColor \"btn_ok\" z=0 pos=(5, 6) hidden\n");
}

TEST(Harness, AudioCallsAreRecordedInOrder) {
    HeadlessApp app;
    AudioEngine& audio = *AudioEngine::getInstance();
    audio.preloadEffect("sfx/click.ogg");
    audio.playBackgroundMusic("music/mainmenu.ogg", true);
    const int a = audio.playEffect("sfx/click.ogg");
    const int b = audio.playEffect("sfx/swap.ogg", false);
    audio.pauseAll();
    audio.resumeAll();
    audio.stopAllEffects();
    audio.setEffectsVolume(0.5f);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio.currentBackgroundMusic(), "music/mainmenu.ogg");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    const auto& calls = app.audio().calls();
    // One entry for each of the eight calls from preloadEffect to setEffectsVolume; the two
    // queries above leave none. Index 1 is therefore the music, 2 and 3 the effects, and 7 the
    // volume.
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[1].op, Op::PlayMusic);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[3].file, "sfx/swap.ogg");
    EXPECT_EQ(calls[3].id, b);
    EXPECT_FLOAT_EQ(calls[7].volume, 0.5f);
    EXPECT_EQ(app.audio().files(Op::PlayEffect),
              (std::vector<std::string>{"sfx/click.ogg", "sfx/swap.ogg"}));
}

// A minimal game: launch sets up the view and a scene that ends itself after 10 frames.
class TinyGame : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* d = Director::getInstance();
        d->setDesignResolutionSize(720, 1280);
        d->setAnimationInterval(1.0f / 60);
        Scene* scene = Scene::create();
        // The countdown is an action of the scene, so it stands still while the director is
        // paused; the background test depends on that.
        scene->runAction(
            Sequence::create(DelayTime::create(10 / 60.0f), CallFunc::create([d] { d->end(); })));
        d->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        Director::getInstance()->pause();
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        Director::getInstance()->resume();
    }
    int backgrounds = 0;
    int foregrounds = 0;
};

TEST(Harness, RunsAnApplicationHeadless) {
    HeadlessApp harness;
    TinyGame game;
    EXPECT_EQ(Application::getInstance(), &game);
    // This second backend drives the loop, yet the frames are counted by the director that the
    // harness reads afterwards.
    HeadlessBackend backend;
    EXPECT_EQ(backend.run(game), 0);
    EXPECT_EQ(harness.director().getTotalFrames(), 11u);  // ten frames, then the one that ends
    EXPECT_EQ(harness.director().getRunningScene(), nullptr);
}

TEST(Harness, BackgroundAndForegroundGoThroughTheApplication) {
    HeadlessApp harness;
    TinyGame game;
    ASSERT_TRUE(harness.launch(game));
    harness.enterBackground();
    // 30 frames is three times the scene's delay of 10, so without the pause the scene would
    // already have ended.
    harness.step(30);
    EXPECT_TRUE(harness.scene() != nullptr);  // paused: the scene's timer did not run
    harness.enterForeground();
    EXPECT_EQ(game.backgrounds, 1);
    EXPECT_EQ(game.foregrounds, 1);
    // After the resume the rest of the delay runs out, well within the 60 frames that 1.0 s
    // allows.
    EXPECT_TRUE(harness.stepUntil([&] { return harness.scene() == nullptr; }, 1.0f));
}

}  // namespace
