// The application object: what the launch sets up, what the background and the foreground
// pause, resume and recover, and the singletons it destroys at exit.
#include <algorithm>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "engine/core/FileSystem.h"
#include "game/flow/AppDelegate.h"
#include "game/flow/SplashScene.h"
#include "game/flow/StartScene.h"

namespace {

using engine::AudioCall;
using startup_test::running;
using startup_test::StartupTest;

// Each test owns the application object it launches, so it can also destroy it midway to play the
// exit.
class AppDelegateTest : public StartupTest {
protected:
    void TearDown() override {
        // The object goes first, while the fixture's application and store still stand, because
        // its destructor takes singletons down with it. The search paths are reset because a
        // launch adds to the file system shared by all tests.
        delegate_.reset();
        engine::FileSystem::instance().resetToDefaults();
        StartupTest::TearDown();
    }

    // A new application object launched; the scene of an earlier one is replaced at once.
    AppDelegate& launch() {
        // Asked before the launch, which brings in a scene of its own and would make the answer
        // true every time.
        const bool relaunch = engine::Director::getInstance()->getRunningScene() != nullptr;
        delegate_ = std::make_unique<AppDelegate>();
        EXPECT_TRUE(app().launch(*delegate_));
        if (relaunch) {
            // With a scene already running, the new one takes over on the next frame; a first
            // launch has nothing to replace and needs no step.
            app().step();
        }
        return *delegate_;
    }

    // Lays out (and flushes) a lives snapshot saved now.
    void storeLives(int count, int heartTime, int infiniteTime) {
        // Stamped with the test clock's present time, so no time away has built up before the
        // launch reads the snapshot.
        store().setString(GameData::kHeartEntryTimeKey, std::to_string(now_));
        store().setInt(GameData::kHeartCountKey, count);
        store().setInt(GameData::kHeartTimeKey, heartTime);
        store().setInt(GameData::kHeartInfTimeKey, infiniteTime);
        store().flush();
    }

    void reachTheStartScene() {
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(app().stepUntil([] { return running<StartScene>() != nullptr; }, 5.0f));
    }

    std::unique_ptr<AppDelegate> delegate_;
};

TEST_F(AppDelegateTest, TheLaunchSetsTheDesignAreaTheMusicFoldersAndRunsTheSplash) {
    engine::FileSystem& files = engine::FileSystem::instance();
    const std::vector<std::string> before = files.searchPaths();
    engine::Director* director = engine::Director::getInstance();
    // Both values differ from those the launch sets, so the checks below cannot pass on settings
    // left from before.
    director->setDesignResolutionSize(480, 800);
    director->setAnimationInterval(1.0f / 30);
    launch();
    EXPECT_EQ(director->getDesignResolutionSize(), engine::Size(720, 1280));
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60);
    EXPECT_NE(running<SplashScene>(), nullptr);
    EXPECT_FLOAT_EQ(GameData::getInstance()->bannerHeight, GameData::kBannerHeightWithAds);

    // The default paths first, unchanged, then one "music" folder for each.
    std::vector<std::string> expected = before;
    // The slash is added only where it is missing: "a" and "a/" both give "a/music", and an empty
    // path gives plain "music".
    for (const std::string& path : before) {
        expected.push_back(path + (path.empty() || path.back() == '/' ? "" : "/") + "music");
    }
    EXPECT_EQ(files.searchPaths(), expected);
    AppDelegate::addMusicSearchPaths();
    EXPECT_EQ(files.searchPaths(), expected) << "a second call adds nothing";
    EXPECT_TRUE(files.exists("button1.ogg")) << "the sounds are found by their bare names";
}

TEST_F(AppDelegateTest, TheSurfaceHasEightBitChannelsDepthStencilAndNoMultisampling) {
    // Asked of an object that is never launched, as the surface attributes do not depend on a
    // launch.
    const engine::SurfaceAttributes surface = AppDelegate().surfaceAttributes();
    const std::vector<int> bits = {surface.redBits,      surface.greenBits, surface.blueBits,
                                   surface.alphaBits,    surface.depthBits, surface.stencilBits,
                                   surface.multisampling};
    EXPECT_EQ(bits, (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
}

TEST_F(AppDelegateTest, TheBackgroundStopsTheFramesAndTheMusicTheForegroundResumesThem) {
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        // Stored before the launch, so the new application starts with this setting.
        store().setBool(SoundManager::kBgMusicOnKey, musicOn);
        store().flush();
        launch();
        reachTheStartScene();
        engine::Director* director = engine::Director::getInstance();
        // Drops the calls made by the launch and the start scene, so the counts below cover only
        // the background and the foreground.
        app().audio().clear();

        app().enterBackground();
        EXPECT_TRUE(director->isPaused());
        EXPECT_EQ(app().audio().count(AudioCall::Op::PauseMusic), 1u);
        const double elapsed = director->getElapsedTime();
        app().step(30);
        EXPECT_EQ(director->getElapsedTime(), elapsed) << "frames ran in the background";

        app().enterForeground();
        EXPECT_FALSE(director->isPaused());
        // The pause is sent in both cases, but the resume only when the music is switched on.
        EXPECT_EQ(app().audio().count(AudioCall::Op::ResumeMusic), musicOn ? 1u : 0u);
        app().step();
        EXPECT_GT(director->getElapsedTime(), elapsed);
        // Destroyed before the next launch: assigning over it would build the new object first and
        // only then run the old destructor, which would take down singletons the new one may
        // already use.
        delegate_.reset();
    }
}

TEST_F(AppDelegateTest, TimeInTheBackgroundCountsForTheLives) {
    // Times are in seconds; a negative time away is a clock set back.
    struct Case {
        const char* what;
        int count, heartTime, infiniteTime;
        std::int64_t away;
        int countAfter, heartTimeAfter, infiniteTimeAfter;
    };
    // A life takes 1200 s. In the first case 600 of the 1500 s away complete the fourth life, and
    // the other 900 s leave 1200 - 900 = 300 s on the next. At five lives the timer stands at 0,
    // and unlimited time simply runs down: 3600 - 1500 = 2100.
    const Case cases[] = {
        {"25 min away, 10 min left on a life", 3, 600, 0, 25 * 60, 4, 300, 0},
        {"the lives fill up and the timer stops", 4, 600, 0, 30 * 60, 5, 0, 0},
        {"unlimited lives run down while away", 5, 0, 3600, 25 * 60, 5, 0, 2100},
        {"a moment away changes nothing", 2, 900, 0, 10, 2, 890, 0},
        // The phone's clock was set an hour back while away: nothing regained, nothing
        // taken, the timer where it was.
        {"the clock set back while away", 3, 600, 1800, -3600, 3, 600, 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeLives(c.count, c.heartTime, c.infiniteTime);
        launch();
        app().step(3);
        app().enterBackground();
        EXPECT_EQ(store().getString(GameData::kHeartEntryTimeKey), std::to_string(now_))
            << "the snapshot is saved on the way out";
        // The clock moves only between the two calls, so the difference the foreground sees is
        // exactly the time away.
        now_ += c.away;
        app().enterForeground();
        const GameData& data = *GameData::getInstance();
        EXPECT_EQ(data.heartCount, c.countAfter);
        EXPECT_EQ(data.heartTime, c.heartTimeAfter);
        EXPECT_EQ(data.infiniteHeartTime, c.infiniteTimeAfter);
        // The exit also drops the live GameData, so the next launch reads the snapshot stored for
        // its own case.
        delegate_.reset();
    }
}

TEST_F(AppDelegateTest, TheExitDestroysTheStoreTheCatalogueAndTheFactory) {
    launch();
    reachTheStartScene();
    ASSERT_NE(SpawnManager::peekInstance(), nullptr);
    // Gives the catalogue a current level to lose; without one the null check after the exit would
    // prove nothing.
    ASSERT_TRUE(LevelManager::getInstance()->setCurrentLevel(1));
    const int top = GameData::getInstance()->topLevel;
    // Written behind the live object's back: only a new one reads it.
    store().setInt(GameData::kTopLevelKey, top + 4);
    store().flush();

    delegate_.reset();
    EXPECT_EQ(SpawnManager::peekInstance(), nullptr);
    // getInstance() hands out a fresh manager here, which has no current level yet.
    EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel(), nullptr);
    EXPECT_EQ(GameData::getInstance()->topLevel, top + 4);
}

}  // namespace
