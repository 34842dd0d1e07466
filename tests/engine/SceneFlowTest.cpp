/*
 * Drives scene changes on a headless app and compares the hooks the scenes receive, in exact
 * order, with expected lists. A LoggingScene appends its hooks to the fixture's log, the test asks
 * the director for a change, step() moves the frames on, and take() hands over what was logged
 * since the last look. Other tests cover the fade's drawing, nodes added to a running scene,
 * pausing, and the mapping from frame pixels to design points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"

namespace {

using namespace engine;

// A scene that writes its hooks into a shared log as "<name>:<hook>".
class LoggingScene : public Scene {
public:
    // The constructor is private, so scenes come from here, initialised and autoreleased. The
    // caller gets no reference of its own and must run the scene, pass it on or hold it in a
    // RefPtr.
    static LoggingScene* create(std::string name, std::vector<std::string>& log) {
        auto* s = new LoggingScene(std::move(name), log);
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        log_.push_back(name_ + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_.push_back(name_ + ":finish");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        log_.push_back(name_ + ":exitStart");
    }
    void onExit() override {
        Scene::onExit();
        log_.push_back(name_ + ":exit");
    }
    void cleanup() override {
        Scene::cleanup();
        log_.push_back(name_ + ":cleanup");
    }

private:
    LoggingScene(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}
    std::string name_;
    // Refers to the test's vector, which therefore has to outlive the scene.
    std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

class SceneFlowTest : public ::testing::Test {
protected:
    // Empties the log while returning it, so each expectation sees only the hooks since the
    // previous take().
    Log take() { return std::exchange(log_, {}); }
    Log log_;  // before the app: the app's teardown still logs
    HeadlessApp app_;
};

TEST_F(SceneFlowTest, HooksAcrossReplacePushAndPop) {
    app_.runScene(LoggingScene::create("A", log_));
    EXPECT_EQ(take(), (Log{"A:enter", "A:finish"}));

    app_.director().replaceScene(LoggingScene::create("B", log_));
    EXPECT_TRUE(log_.empty());  // takes effect at the next frame
    app_.step();
    EXPECT_EQ(take(), (Log{"A:exitStart", "A:exit", "A:cleanup", "B:enter", "B:finish"}));

    app_.director().pushScene(LoggingScene::create("C", log_));
    app_.step();
    // B gets no cleanup here because it stays on the stack under C, whereas the replaced A was
    // dropped for good.
    EXPECT_EQ(take(), (Log{"B:exitStart", "B:exit", "C:enter", "C:finish"}));
    EXPECT_EQ(app_.director().getSceneStackSize(), 2u);

    app_.director().popScene();
    app_.step();
    // The popped-to scene gets its enter hooks again.
    EXPECT_EQ(take(), (Log{"C:exitStart", "C:exit", "C:cleanup", "B:enter", "B:finish"}));

    app_.director().end();
    app_.step();
    EXPECT_EQ(take(), (Log{"B:exitStart", "B:exit", "B:cleanup"}));
    EXPECT_EQ(app_.scene(), nullptr);
}

TEST_F(SceneFlowTest, FadeRunsItsDurationThenFinishesTheIncomingScene) {
    app_.runScene(LoggingScene::create("A", log_));
    take();
    // Held so that it can be compared with the running scene once the fade is over.
    RefPtr<Scene> b = LoggingScene::create("B", log_);
    app_.director().replaceScene(TransitionFade::create(0.5f, b));
    app_.step();
    EXPECT_EQ(take(), (Log{"A:exitStart", "B:enter"}));
    EXPECT_TRUE(app_.director().isInTransition());

    // Scene changes asked for during the fade wait for its end.
    app_.director().pushScene(LoggingScene::create("C", log_));
    // One frame of the fade has already run, so this makes 29, one short of the end.
    app_.step(28);
    EXPECT_TRUE(log_.empty());
    app_.step();  // frame 30: 0.5 s
    EXPECT_EQ(take(), (Log{"A:exit", "A:cleanup", "B:finish"}));
    EXPECT_EQ(app_.scene(), b.get());
    // The push queued during the fade is carried out one frame after the fade ends, not in the
    // same frame.
    app_.step();
    EXPECT_EQ(take(), (Log{"B:exitStart", "B:exit", "C:enter", "C:finish"}));
}

TEST_F(SceneFlowTest, FadeDrawsTheOldSceneThenTheNewUnderACover) {
    app_.runScene(Scene::create());
    app_.director().replaceScene(TransitionFade::create(1.0f, Scene::create()));
    app_.step(15);  // a quarter: half covered
    const auto& cmds = app_.backend().lastFrame().commands();
    // Both scenes are empty, so the one command is the cover. It is fully opaque at mid-fade;
    // after 15 of 60 frames it is half way there, 0.5 * 255 or about 128.
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_NEAR(cmds[0].color.a, 128, 2);
    EXPECT_EQ(cmds[0].color.rgb(), Color3B::black());
}

TEST_F(SceneFlowTest, PushWithFadeKeepsTheSceneBelow) {
    app_.runScene(LoggingScene::create("Map", log_));
    take();
    app_.director().pushScene(TransitionFade::create(0.1f, LoggingScene::create("Play", log_)));
    // 0.1 s is 6 frames, so the seventh step takes the run past the fade's end.
    app_.step(7);
    EXPECT_EQ(take(), (Log{"Map:exitStart", "Play:enter", "Map:exit", "Play:finish"}));
    app_.director().popScene();
    app_.step();
    EXPECT_EQ(take(),
              (Log{"Play:exitStart", "Play:exit", "Play:cleanup", "Map:enter", "Map:finish"}));
}

// Dialogs register their listeners in onEnterTransitionDidFinish: a node added to a settled
// scene gets it at once, one added during a fade when the fade ends.
TEST_F(SceneFlowTest, NodesAddedLaterGetTheFinishHookWhenTheSceneIsSettled) {
    RefPtr<Scene> b = LoggingScene::create("B", log_);
    app_.runScene(LoggingScene::create("A", log_));
    // LoggingScene serves here as an ordinary child node, to record the hooks a dialog would get.
    app_.scene()->addChild(LoggingScene::create("dialog on A", log_));
    app_.director().replaceScene(TransitionFade::create(0.1f, b));
    app_.step();
    take();
    b->addChild(LoggingScene::create("dialog on B", log_));
    EXPECT_EQ(take(), (Log{"dialog on B:enter"}));
    app_.step(6);
    // (The log line comes after the base call, which has already reached the children.)
    EXPECT_EQ(take(), (Log{"dialog on A:exit", "A:exit", "dialog on A:cleanup", "A:cleanup",
                           "dialog on B:finish", "B:finish"}));
}

TEST_F(SceneFlowTest, PauseStopsProcessingButPostedWorkWaits) {
    app_.runScene(Scene::create());
    int updates = 0, posted = 0;
    app_.scene()->schedule([&](float) { ++updates; }, "count");
    app_.enterBackground();
    app_.director().runOnMainThread([&] { ++posted; });
    app_.step(5);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(posted, 0);
    app_.enterForeground();
    app_.step();
    // One update, not six: frames stepped in the background are not made up for afterwards.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(posted, 1);
}

TEST(Director, ViewStretchesTheDesignToTheFrame) {
    HeadlessApp app({1080, 2340});
    Director& d = app.director();
    // Each axis has its own scale, 1080 / 720 = 1.5 and 2340 / 1280 = 1.828, and design y runs
    // upwards. Pixel (540, 1170) thus gives x = 540 / 1.5 = 360 and y = 1280 - 1170 / 1.828 = 640.
    EXPECT_EQ(d.getWinSize(), Size(720, 1280));
    EXPECT_EQ(d.getVisibleSize(), Size(720, 1280));
    EXPECT_EQ(d.getFrameSize(), Size(1080, 2340));
    // Top left pixel → top left design point; centre → centre.
    EXPECT_EQ(d.frameToDesign({0, 0}), Vec2(0, 1280));
    EXPECT_EQ(d.frameToDesign({540, 1170}), Vec2(360, 640));
}

}  // namespace
