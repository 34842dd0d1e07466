// The splash: it loads the shared resources 0.1 s after it appears, its bar fills by a tick
// every 0.2 s, and the tick after the bar is full hands over to the start scene through a
// 0.3 s fade.
#include <vector>

#include "StartupFixture.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/LoadingBar.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/core/Random.h"
#include "game/flow/SplashScene.h"
#include "game/flow/StartScene.h"
#include "support/ScreenShape.h"

namespace {

using startup_test::inTransition;
using startup_test::running;
using startup_test::StartupTest;

class SplashSceneTest : public StartupTest {
protected:
    // A new splash, running from the next frame on when another scene runs now.
    SplashScene* showSplash() {
        const bool first = engine::Director::getInstance()->getRunningScene() == nullptr;
        app().runScene(SplashScene::createScene());
        if (!first) {
            app().step();
        }
        return running<SplashScene>();
    }
};

// What the bar showed at each tick, until the splash handed over.
struct Filling {
    std::vector<double> tickTimes;
    std::vector<int> percents;
    double fadeStart = -1;
};

Filling watchTheBar(engine::HeadlessApp& app, SplashScene& splash) {
    Filling seen;
    int shown = 0;
    engine::Director* director = engine::Director::getInstance();
    app.stepUntil(
        [&] {
            if (dynamic_cast<engine::TransitionFade*>(director->getRunningScene())) {
                seen.fadeStart = director->getElapsedTime();
                return true;
            }
            const int percent = static_cast<int>(splash.getLoadingBar()->getPercent());
            if (percent != shown) {
                seen.tickTimes.push_back(director->getElapsedTime());
                seen.percents.push_back(percent);
                shown = percent;
            }
            return false;
        },
        10.0f);
    return seen;
}

TEST_F(SplashSceneTest, LoadsEverythingATenthOfASecondAfterItAppears) {
    SplashScene* splash = showSplash();
    ASSERT_NE(splash, nullptr);
    // The layout's own bar, empty.
    ASSERT_EQ(splash->getLoadingBar()->getName(), SplashScene::kLoadingBarName);
    EXPECT_TRUE(splash->getLoadingBar()->isVisible());
    EXPECT_EQ(splash->getLoadingBar()->getPercent(), 0);

    app().step(5);
    EXPECT_FALSE(splash->isLoaded()) << "loading blocks the frame: the first frames come first";
    EXPECT_EQ(SpawnManager::peekInstance(), nullptr);
    app().step(2);
    ASSERT_TRUE(splash->isLoaded());
    EXPECT_TRUE(LevelManager::getInstance()->levelsParsed());
    EXPECT_GT(LevelManager::getInstance()->getLevelCount(), 0);
    ASSERT_NE(SpawnManager::peekInstance(), nullptr);
    EXPECT_GT(SpawnManager::peekInstance()->pooledEffectCount(1), 0);
    for (const char* sheet : SplashScene::kSpriteSheets) {
        EXPECT_TRUE(engine::SpriteFrameCache::instance().hasSheet(sheet)) << sheet;
    }
    EXPECT_GT(app().audio().count(engine::AudioCall::Op::PreloadEffect), 0u);
}

TEST_F(SplashSceneTest, OnceLoadedTheBarFillsInSevenToThirteenTicksAndTheNextTickFades) {
    for (const std::uint32_t seed : {1u, 7u, 99u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::seedRandom(seed);
        SplashScene* splash = showSplash();
        ASSERT_NE(splash, nullptr);
        const Filling seen = watchTheBar(app(), *splash);
        ASSERT_GE(seen.percents.size(), 7u);
        ASSERT_LE(seen.percents.size(), 13u);
        int before = 0;
        for (std::size_t i = 0; i < seen.percents.size(); ++i) {
            const int step = seen.percents[i] - before;
            if (seen.percents[i] < SplashScene::kFull) {
                EXPECT_GE(step, 8) << "tick " << i;
                EXPECT_LE(step, 15) << "tick " << i;
            }
            EXPECT_NEAR(seen.tickTimes[i] - seen.tickTimes[0], 0.2 * double(i), 0.02)
                << "tick " << i;
            before = seen.percents[i];
        }
        EXPECT_EQ(seen.percents.back(), SplashScene::kFull);
        EXPECT_NEAR(seen.fadeStart - seen.tickTimes.back(), 0.2, 0.02)
            << "the tick after the full bar leaves";
        auto* fade = dynamic_cast<engine::TransitionFade*>(
            engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), SplashScene::kFadeSeconds);
        ASSERT_TRUE(app().stepUntil([] { return running<StartScene>() != nullptr; }, 0.4f));
    }
}

TEST_F(SplashSceneTest, TicksBeforeLoadingAddThreeAndAFullBarWaitsForTheLoading) {
    SplashScene* splash = showSplash();
    ASSERT_NE(splash, nullptr);
    // Ticks that come before the loading (as on a slow device, where the timer fires late)
    // are driven by hand before any frame runs.
    splash->updateLoad(SplashScene::kTickInterval);
    EXPECT_EQ(splash->getLoadingBar()->getPercent(), 3);
    for (int tick = 2; tick <= 40; ++tick) {
        splash->updateLoad(SplashScene::kTickInterval);
    }
    EXPECT_EQ(splash->getLoadingBar()->getPercent(), SplashScene::kFull);
    app().step();
    EXPECT_EQ(running<SplashScene>(), splash) << "a full bar waits while loading is not done";

    splash->loadPlistFiles();
    splash->updateLoad(SplashScene::kTickInterval);
    app().step();
    EXPECT_TRUE(inTransition()) << "the first tick after the loading leaves";
}

TEST_F(SplashSceneTest, ASplashLayoutWithoutItsBarStillHandsOver) {
    ASSERT_TRUE(engine::LayoutLoader::instance().addLayoutText(
        SplashScene::kLayoutFile, R"({"root": {"name": "root", "size": [720, 1280]}})"));
    SplashScene* splash = showSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->getLoadingBar()->isVisible());
    EXPECT_TRUE(app().stepUntil([] { return running<StartScene>() != nullptr; }, 4.0f));
    engine::LayoutLoader::instance().clearCache();
}

// The splash in windows of the shapes players have: the background is stretched with the
// window, the title and the loading bar with its text keep their shape, and the bar, drawn
// over its back, still fills up to hand over to the start screen.
class SplashShapeTest : public SplashSceneTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    SplashShapeTest() { frameSize_ = GetParam(); }
};

TEST_P(SplashShapeTest, TheTitleAndTheLoadingBarKeepTheirShapeAndTheSplashHandsOver) {
    SplashScene* splash = showSplash();
    ASSERT_NE(splash, nullptr);
    app().advance(0.5f);  // the title breathes by its timeline meanwhile
    const std::string where =
        std::to_string(int(GetParam().width)) + " x " + std::to_string(int(GetParam().height));
    for (const char* name : {SplashScene::kTitleName, SplashScene::kBarBackName,
                             SplashScene::kLoadingBarName, SplashScene::kLoadingTextName}) {
        const engine::Node* node = splash->findChildByName(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_NEAR(testsupport::squeeze(*node, GetParam()), 1, 0.01f) << name << " in " << where;
    }
    const engine::Node* back = splash->findChildByName(SplashScene::kBarBackName);
    EXPECT_NEAR(engine::HeadlessApp::centreOf(*splash->getLoadingBar()).x,
                engine::HeadlessApp::centreOf(*back).x, 0.5f)
        << "the bar on its back in " << where;
    EXPECT_TRUE(app().stepUntil([] { return running<StartScene>() != nullptr; }, 10.0f)) << where;
}

INSTANTIATE_TEST_SUITE_P(Windows, SplashShapeTest,
                         ::testing::Values(engine::Size{720, 1280}, engine::Size{720, 1600},
                                           engine::Size{1080, 2340}, engine::Size{768, 1024},
                                           engine::Size{1536, 2048}));

}  // namespace
