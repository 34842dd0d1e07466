#include <gtest/gtest.h>

#include "MapFixture.h"
#include "engine/core/Director.h"
#include "game/base/EffectNode.h"
#include "game/board/Level.h"
#include "game/host/DesktopHost.h"
#include "game/host/HostRuntime.h"
#include "game/meta/GiftGainDialog.h"
#include "game/meta/RateDailog.h"

namespace map_test {
namespace {

// The map after a level was won: the play scene is pushed over it, raises the top level,
// sets the map's flags and is popped again.
class MapMarkerTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        loadCatalogue(40);
        MapShape shape;
        shape.levels = {6, 6, 6, 6};
        useShape(shape);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // Plays `level` "over" the map and wins it as the highest unlocked level.
    void winTopLevel(int autoOpen = 0) {
        director()->pushScene(engine::Scene::create());
        app().step();
        GameData::getInstance()->incTopLevel();
        LevelSelectScene::_topLevelSuccesed = true;
        LevelSelectScene::_autoOpenLevelIndex = autoOpen;
        director()->popScene();
        app().step();
    }

    static engine::Vec2 positionOf(int level) {
        float x = 0;
        const float y = LevelSelectScene::_instance->getOffsetForLevel(level, nullptr, &x);
        return {x, y};
    }

    static int effectsInMap() {
        int count = 0;
        for (engine::Node* child :
             LevelSelectScene::_instance->getScrollView()->getInnerContainer()->getChildren()) {
            count += dynamic_cast<EffectNode*>(child) != nullptr;
        }
        return count;
    }
};

TEST_F(MapMarkerTest, TheMarkerStandsOnTheTopLevel) {
    setTopLevel(9);
    LevelSelectScene* map = openMap();
    ASSERT_NE(map->getTopMarker(), nullptr);
    EXPECT_EQ(map->getTopMarker()->getPosition(), positionOf(9));
    EXPECT_FALSE(LevelSelectScene::_topLevelSuccesed);
}

TEST_F(MapMarkerTest, AfterAWinTheMarkerWalksToTheNewTopLevelThenTheBurstEnds) {
    setTopLevel(4);
    LevelSelectScene* map = openMap();
    engine::Node* marker = map->getTopMarker();
    ASSERT_NE(marker, nullptr);
    winTopLevel();
    EXPECT_FALSE(LevelSelectScene::_topLevelSuccesed);
    EXPECT_FALSE(map->getScrollView()->isTouchEnabled());
    // It starts from level 4 (one frame of the walk has run).
    EXPECT_NEAR(marker->getPositionY(), positionOf(4).y, 3.0f);

    app().advance(0.75f);
    const float halfway = marker->getPositionY();
    EXPECT_GT(halfway, positionOf(4).y + 1);
    EXPECT_LT(halfway, positionOf(5).y - 1);
    EXPECT_EQ(effectsInMap(), 0);

    app().advance(0.8f);
    EXPECT_EQ(marker->getPosition(), positionOf(5));
    EXPECT_TRUE(map->getScrollView()->isTouchEnabled());
    EXPECT_EQ(effectsInMap(), 1);
    // The newly opened level can be tapped now.
    EXPECT_TRUE(map->findButtonForLevel(5)->getButton()->isTouchEnabled());

    app().advance(2.1f);
    EXPECT_EQ(effectsInMap(), 0);
    EXPECT_EQ(marker->getPosition(), positionOf(5));
    EXPECT_TRUE(dialogsOnMap<OpenLevelDialog>().empty());  // nothing asked to open a level
}

TEST_F(MapMarkerTest, TheNextLevelOpensByItselfOnlyAfterTheMarkerArrived) {
    setTopLevel(4);
    openMap();
    winTopLevel(5);
    app().advance(3.0f);  // the walk and most of the burst
    EXPECT_TRUE(dialogsOnMap<OpenLevelDialog>().empty());
    app().advance(0.8f);
    const auto dialogs = dialogsOnMap<OpenLevelDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->_level->levelNumber, 5);
    EXPECT_EQ(LevelSelectScene::_autoOpenLevelIndex, 0);
    EXPECT_TRUE(LevelSelectScene::_instance->isMapActive());
}

TEST_F(MapMarkerTest, AutoOpeningAlsoRunsWithoutANewTopLevel) {
    // Winning a level below the top: no marker flag, only the level to open next.
    setTopLevel(6);
    openMap();
    director()->pushScene(engine::Scene::create());
    app().step();
    LevelSelectScene::_autoOpenLevelIndex = 3;
    director()->popScene();
    app().step();
    app().advance(3.8f);
    const auto dialogs = dialogsOnMap<OpenLevelDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->_level->levelNumber, 3);
}

TEST_F(MapMarkerTest, ReachingAGiftLevelOpensTheChestAndGivesTheGift) {
    setTopLevel(7);
    LevelSelectScene* map = openMap();
    EXPECT_TRUE(map->getGiftNode()->isVisible());
    winTopLevel(8);  // level 8 is the first gift level
    app().advance(3.6f);
    // The chest opens instead of the next level's start dialog.
    EXPECT_FALSE(GameData::getInstance()->store->getBool("gl8", false));
    EXPECT_TRUE(dialogsOnMap<OpenLevelDialog>().empty());
    app().advance(1.5f);
    EXPECT_TRUE(GameData::getInstance()->store->getBool("gl8", false));
    EXPECT_FALSE(map->getGiftNode()->isVisible());  // the next gift, 21, is too far
    const auto gifts = dialogsOnMap<GiftGainDialog>();
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0]->getKind(), GIFT_TYPE_INFINITE_HEART);
    EXPECT_EQ(gifts[0]->getHours(), 1);
    EXPECT_TRUE(dialogsOnMap<OpenLevelDialog>().empty());
}

TEST_F(MapMarkerTest, TheBoosterGiftLevelsGiveBoosters) {
    setTopLevel(20);
    GameData::getInstance()->openGiftLevel(8);
    openMap();
    winTopLevel();
    app().advance(5.5f);
    const auto gifts = dialogsOnMap<GiftGainDialog>();
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0]->getKind(), GIFT_TYPE_BOOSTERS);
    EXPECT_EQ(gifts[0]->getCount(), 1);
}

}  // namespace
}  // namespace map_test

namespace map_test {
namespace {

// Each time the map becomes the visible scene without a marker walk it applies the rate
// prompt rule; below level 11 that only asks the host for its own pop-up window, after
// level 5.
class MapRatePromptTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        loadCatalogue(40);
        useShape(MapShape{});
        host_ = std::make_unique<DesktopHost>(DesktopHost::Settings{}, &log_);
        HostRuntime::set(host_.get());
    }
    void TearDown() override {
        HostRuntime::set(nullptr);
        host_.reset();
        MapTest::TearDown();
    }

    std::size_t popWindows() const { return host_->callsOf("showPopWindow").size(); }

    std::ostringstream log_;
    std::unique_ptr<DesktopHost> host_;
};

TEST_F(MapRatePromptTest, TheHostsPopUpWindowComesOnEntryBetweenLevelsSixAndTen) {
    struct Case {
        int top;
        std::size_t windows;
    };
    for (const Case c : {Case{5, 0}, Case{6, 1}, Case{10, 1}}) {
        SCOPED_TRACE(c.top);
        const std::size_t before = popWindows();
        setTopLevel(c.top);
        openMap();
        EXPECT_EQ(popWindows() - before, c.windows);
        scene()->removeAllChildren();
        app().step();
    }
}

TEST_F(MapRatePromptTest, APlayerAtLevelElevenWhoNeverRatedIsAskedOnce) {
    setTopLevel(11);
    openMap();
    ASSERT_EQ(dialogsOnMap<RateDailog>().size(), 1u);
    EXPECT_EQ(popWindows(), 0u);
    EXPECT_EQ(GameData::getInstance()->getLastRateLevelId(), 11);
    EXPECT_EQ(GameData::getInstance()->getLastRateAbsDays(), 0);
    // The next visit the same day is not asked again, but gets the host's window.
    scene()->removeAllChildren();
    app().step();
    openMap();
    EXPECT_TRUE(dialogsOnMap<RateDailog>().empty());
    EXPECT_EQ(popWindows(), 1u);
}

TEST_F(MapRatePromptTest, NoPromptWhileTheMarkerWalks) {
    setTopLevel(7);
    LevelSelectScene::_topLevelSuccesed = true;
    openMap();
    EXPECT_EQ(popWindows(), 0u);
}

}  // namespace
}  // namespace map_test
