// The desktop program's application object: the start it was asked for, and a launch that
// cannot give it stopping with the reason.
#ifdef VELLOMAR_GAME_PROGRAM

#include <fstream>

#include "StartupFixture.h"
#include "app/vellomar/GameApp.h"
#include "engine/core/FileSystem.h"
#include "game/board/Level.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/SplashScene.h"
#include "game/flow/StartScene.h"
#include "game/meta/LevelSelectScene.h"

namespace {

using startup_test::running;
using startup_test::StartupTest;
using vellomar::app::GameApp;
using vellomar::app::ProgramOptions;

// Launches the program's own application object with chosen start options, on the fixture's
// headless application and its temporary store.
class GameAppTest : public StartupTest {
protected:
    void TearDown() override {
        // The game goes before the fixture's store, since its destruction still saves the lives
        // there.
        game_.reset();
        engine::FileSystem::instance().resetToDefaults();
        // A static value outlives the test, so a seed left here would carry over into the next
        // one.
        SplashScene::_fixedSeed.reset();
        StartupTest::TearDown();
    }

    // Answers whether the launch succeeded; after a false, game_ is still there to be asked for
    // its failure().
    bool launch(ProgramOptions::Start start, int level = 1) {
        ProgramOptions options;
        options.start = start;
        options.level = level;
        options.seed = 17;
        options.dataDirectory = storeDir_.string();
        game_ = std::make_unique<GameApp>(options);
        return app().launch(*game_);
    }

    std::unique_ptr<GameApp> game_;
};

TEST_F(GameAppTest, TheGameStartsOnTheSplashAndReachesTheStartScreen) {
    ASSERT_TRUE(launch(ProgramOptions::Start::Game)) << game_->failure();
    EXPECT_TRUE(game_->failure().empty());
    EXPECT_NE(running<SplashScene>(), nullptr);
    EXPECT_TRUE(app().stepUntil([] { return running<StartScene>() != nullptr; }, 4.0f));
}

TEST_F(GameAppTest, ALevelOpensItsPlaySceneOverTheMap) {
    ASSERT_TRUE(launch(ProgramOptions::Start::Level, 3)) << game_->failure();
    ASSERT_TRUE(app().stepUntil([] { return running<GamePlayScene>() != nullptr; }, 2.0f));
    // Two scenes are on the stack: the map below and the play scene on top.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 2u) << "no map behind it";
    ASSERT_NE(LevelManager::getInstance()->getCurrentLevel(), nullptr);
    EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel()->levelNumber, 3);
    EXPECT_NE(LevelSelectScene::_instance, nullptr);

    // At exit the play scene goes before the progress store it saves the lives to.
    now_ += 60;
    // The clock has moved a minute since the launch, so a stamp equal to now_ can only come from a
    // save made during this destruction.
    game_.reset();
    EXPECT_EQ(store().getString(GameData::kHeartEntryTimeKey), std::to_string(now_));
}

TEST_F(GameAppTest, ALaunchThatCannotStartSaysWhy) {
    EXPECT_FALSE(launch(ProgramOptions::Start::Level, 999));
    // rfind with position 0 gives 0 only if the text begins with these words; what follows them
    // may vary.
    EXPECT_EQ(game_->failure().rfind("there is no level 999", 0), 0u) << game_->failure();

    // A catalogue that is no JSON, found before the shipped one.
    const std::filesystem::path assets = storeDir_ / "assets";
    // The stream below creates a file but no folders, so they must exist first.
    std::filesystem::create_directories(assets / "level");
    // The temporary stream closes at the end of the statement, so the broken text is on disk
    // before a launch reads it.
    std::ofstream(assets / "level/levels.json") << "{\"levels\": [";
    engine::FileSystem::instance().addSearchPath(assets.string(), true);
    for (const ProgramOptions::Start start :
         {ProgramOptions::Start::Game, ProgramOptions::Start::Level}) {
        // The old game goes first, then the level manager, which may still hold the catalogue read
        // by the earlier launch. Only a new manager reads the file again and meets the broken one.
        game_.reset();
        LevelManager::destroyInstance();
        EXPECT_FALSE(launch(start));
        EXPECT_EQ(game_->failure().rfind("the level catalogue cannot be read", 0), 0u)
            << game_->failure();
    }
}

}  // namespace

#endif
