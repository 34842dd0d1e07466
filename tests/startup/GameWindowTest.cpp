// The game as a person starts it: in its window on a private X server, the splash, the
// start screen, a click on play and the level map, each seen in a screenshot; and the
// program itself with its start flags.
#ifdef VELLOMAR_GAME_PROGRAM

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "ProgramWindowTest.h"
#include "StartupFixture.h"
#include "WindowHarness.h"
#include "app/vellomar/GameApp.h"
#include "engine/content/Sprite.h"
#include "engine/core/Director.h"
#include "game/flow/StartScene.h"
#include "game/meta/LevelSelectScene.h"
#include "game/ui/ScalingButton.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using vellomar::testing::Image;
using vellomar::testing::near;
using vellomar::testing::WindowHarness;

// The title's letters are this yellow.
constexpr Color4B kTitleYellow{255, 216, 74, 255};

// How many pixels of the title's band are the title's yellow (the splash and the start
// screen show the title at one place, the start screen lets it float up by 20).
int titlePixels(const Image& image) {
    int count = 0;
    for (float y = 850; y < 960; y += 4) {
        for (float x = 150; x < 570; x += 4) {
            count += near(image.atDesign({x, y}), kTitleYellow, 30);
        }
    }
    return count;
}

// The share of sampled pixels that differ clearly between two pictures of one size.
double changedShare(const Image& a, const Image& b) {
    int changed = 0;
    int total = 0;
    for (int y = 0; y < a.height; y += 5) {
        for (int x = 0; x < a.width; x += 5) {
            changed += !near(a.pixel(x, y), b.pixel(x, y), 24);
            ++total;
        }
    }
    return total ? double(changed) / total : 0;
}

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<WindowHarness>();
        if (!harness_->ready()) {
            GTEST_SKIP() << harness_->why();
        }
        dataDir_ = std::filesystem::path(::testing::TempDir()) /
                   ("startup-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        vellomar::app::ProgramOptions options;
        options.seed = 11;
        options.dataDirectory = dataDir_.string();
        game_ = std::make_unique<vellomar::app::GameApp>(options);
    }

    void TearDown() override {
        engine::Director::getInstance()->reset();
        game_.reset();
        harness_.reset();
        engine::KeyValueStore::getInstance()->setDirectory({});
        std::filesystem::remove_all(dataDir_);
    }

    bool frameUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            if (!harness_->backend().runFrame(*game_)) {
                return false;
            }
        }
        return done();
    }

    Image shoot(const std::string& name) {
        // VELLOMAR_KEEP_SHOTS keeps the pictures in the temporary folder, to look at them.
        std::string path = harness_->screenshotPath();
        path.insert(path.size() - 4, "-" + name);
        harness_->backend().requestScreenshot(path, 1);
        harness_->backend().runFrame(*game_);
        Image image = Image::load(path);
        if (std::getenv("VELLOMAR_KEEP_SHOTS") == nullptr) {
            std::filesystem::remove(path);
        }
        return image;
    }

    // A left click at a design point: the window is 400 x 800 over the 720 x 1280 design.
    void click(Vec2 design) {
        const int x = static_cast<int>(design.x * 400 / 720);
        const int y = static_cast<int>((1280 - design.y) * 800 / 1280);
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.button.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            harness_->backend().runFrame(*game_);
        }
    }

    std::unique_ptr<WindowHarness> harness_;
    std::unique_ptr<vellomar::app::GameApp> game_;
    std::filesystem::path dataDir_;
};

TEST_F(GameWindowTest, TheSplashLeadsToTheStartScreenAndPlayToTheLevelMap) {
    ASSERT_TRUE(game_->applicationDidFinishLaunching()) << game_->failure();
    const Image splash = shoot("splash");
    ASSERT_FALSE(splash.empty());
    EXPECT_GT(titlePixels(splash), 50) << "the splash shows the title";

    ASSERT_TRUE(frameUntil([] { return startup_test::running<StartScene>(); }, 400));
    StartScene* start = startup_test::running<StartScene>();
    const Image startShot = shoot("start");
    EXPECT_GT(titlePixels(startShot), 50) << "the start screen shows the title";

    // The settings box opens its panel over the backdrop, and closes it again.
    engine::Node* settings = start->findChildByName(StartScene::kSettingsCheckName);
    ASSERT_NE(settings, nullptr);
    const Vec2 panel = start->getSettingsPanel()->convertToWorldSpace({0, 0});
    click(engine::HeadlessApp::centreOf(*settings));
    const Image open = shoot("settings");
    EXPECT_FALSE(near(open.atDesign(panel), startShot.atDesign(panel), 24))
        << "no panel at its place in the window";
    click(engine::HeadlessApp::centreOf(*settings));
    EXPECT_FALSE(start->getSettingsPanel()->isVisible());

    ScalingButton* play = start->getPlayButton();
    ASSERT_NE(play, nullptr);
    click(engine::HeadlessApp::centreOf(*play->getSprite()));
    ASSERT_TRUE(
        frameUntil([] { return startup_test::running<LevelSelectScene>() != nullptr; }, 120))
        << "no map 2 s after the click on play";
    frameUntil([] { return false; }, 10);
    const Image map = shoot("map");
    ASSERT_FALSE(map.empty());
    EXPECT_GT(changedShare(startShot, map), 0.3) << "the window still shows the start screen";
    EXPECT_LT(titlePixels(map), 20);
}

class GameProgramTest : public vellomar::testing::ProgramWindowTest<> {
protected:
    void SetUp() override {
        prepare("startup-program", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    int run(std::vector<std::string> args) {
        args.insert(args.end(), {"--data", data_.string(), "--seed", "5"});
        return vellomar::testing::runOnDisplay(VELLOMAR_GAME_PROGRAM, server().display(), args);
    }
};

TEST_F(GameProgramTest, WithoutFlagsTheProgramOpensTheGameOnItsSplash) {
    ASSERT_EQ(run({"--screenshot", shot_.string(), "--frames", "20"}), 0);
    const Image image = Image::load(shot_.string());
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image.width, 400);
    EXPECT_EQ(image.height, 800);
    EXPECT_GT(titlePixels(image), 50);
}

TEST_F(GameProgramTest, LevelFlagOpensThePlaySceneAndALevelThatDoesNotExistFails) {
    // One screenshot file for both runs: each picture is read before the next run.
    ASSERT_EQ(run({"--level", "1", "--screenshot", shot_.string(), "--frames", "90"}), 0);
    const Image play = Image::load(shot_.string());
    ASSERT_EQ(run({"--screenshot", shot_.string(), "--frames", "90"}), 0);
    const Image splash = Image::load(shot_.string());
    ASSERT_FALSE(play.empty());
    EXPECT_GT(changedShare(play, splash), 0.3) << "a level starts without the splash";

    EXPECT_EQ(run({"--level", "100000", "--frames", "5"}), 1);
    EXPECT_EQ(run({"--level", "0"}), 2);
    EXPECT_EQ(run({"--autoplay"}), 2);
}

}  // namespace

#endif
