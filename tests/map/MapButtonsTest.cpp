/*
 * Drives the level map on a headless app and checks what the player sees: level buttons, header,
 * gift chest, dialogs, and which map is in charge when scenes change. A test first puts progress
 * and lives into the shared GameData, then opens the map, then taps or lets time pass and reads
 * the nodes and dialogs. That order matters, because a map already on screen shows changed stars
 * only after a refresh. LevelSelectScene::_instance, MapDialog::_instance, LevelManager and
 * GameData are shared state, so loops that open several maps clear the scene between cases.
 */
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "engine/content/Label.h"
#include "engine/content/Sprite.h"
#include "engine/core/Director.h"
#include "game/board/Level.h"
#include "game/flow/GamePlayScene.h"
#include "game/meta/BuyLivesDialog.h"
#include "game/meta/ExitGameDialog.h"
#include "game/meta/GetCoinDialog.h"
#include "game/meta/SettingDialog.h"
#include "game/ui/ScalingButton.h"

namespace map_test {
namespace {

// A map of four segments of five levels over a catalogue of 30 levels whose kinds run
// 0, 1, 2, 3, 4 in turn.
class MapButtonsTest : public MapTest {
protected:
    // The shape gives 20 level slots against 30 levels in the catalogue, so the upper levels are
    // reached through the ring of segments.
    void SetUp() override {
        MapTest::SetUp();
        loadCatalogue(30, {0, 1, 2, 3, 4});
        MapShape shape;
        shape.levels = {5, 5, 5, 5};
        useShape(shape);
    }

    // Below five lives the regeneration timer is set to 600 seconds, and with five it is 0. The
    // fields are written directly, so saveHeartLogic() has to follow to store them. Call this
    // before openMap().
    static void setLives(int count, std::int64_t unlimitedSeconds) {
        GameData* data = GameData::getInstance();
        data->heartCount = count;
        data->heartTime = count < 5 ? 600 : 0;
        data->infiniteHeartTime = unlimitedSeconds;
        data->saveHeartLogic();
    }

    // Scrolls first, so that the level's segment is in the ring when its button is looked up. A
    // map must already be open. A missing button is reported with EXPECT, because gtest's ASSERT
    // cannot be used in a function that returns a value; callers check for null themselves.
    LevelButton* button(int level) {
        LevelSelectScene::_instance->gotoLevel(level);
        LevelButton* found = LevelSelectScene::_instance->findButtonForLevel(level);
        EXPECT_NE(found, nullptr) << "level " << level;
        return found;
    }

    // The ASSERT leaves only this helper, so the calling test goes on after a failure here. The
    // last step lets the tap take effect before the caller looks for dialogs.
    void tapLevel(int level) {
        LevelButton* b = button(level);
        ASSERT_NE(b, nullptr);
        app().step();  // the scroll settles before the finger comes down
        app().tap(*b->getButton()->getSprite());
        app().step();
    }
};

struct StarCase {
    int level;
    int stars;
    bool open;
    bool first, second, third;
};

// With the top at 6, levels 1 to 6 are open and 7 and 12 are locked. Level 6 is open without any
// stored stars, while level 7 has three stored that must stay hidden.
TEST_F(MapButtonsTest, OpenLevelsShowTheirStarsAndKindLockedOnesNeither) {
    setTopLevel(6);
    setStars(1, 0);
    setStars(2, 1);
    setStars(3, 2);
    setStars(4, 3);
    setStars(5, 2);
    setStars(7, 3);  // a level above the top never shows stars, whatever the store says
    LevelSelectScene* map = openMap();
    ASSERT_NE(map, nullptr);
    const StarCase cases[] = {
        {1, 0, true, false, false, false},   {2, 1, true, true, false, false},
        {3, 2, true, true, true, false},     {4, 3, true, true, true, true},
        {6, 0, true, false, false, false},   {7, 3, false, false, false, false},
        {12, 0, false, false, false, false},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(c.level);
        LevelButton* b = button(c.level);
        ASSERT_NE(b, nullptr);
        // Kinds repeat every five levels starting from level 1, so level 6 has kind 5 % 5 = 0 and
        // level 7 has kind 6 % 5 = 1.
        const int kind = (c.level - 1) % 5;
        const char* image = c.open ? LevelButton::LevelBtnActiveNames[kind]
                                   : LevelButton::LevelBtnDisableNames[kind];
        EXPECT_EQ(b->getImage()->getSpriteFrameName(), image);
        EXPECT_EQ(b->getButton()->isTouchEnabled(), c.open);
        EXPECT_EQ(b->getStar(0)->isVisible(), c.first);
        EXPECT_EQ(b->getStar(1)->isVisible(), c.second);
        EXPECT_EQ(b->getStar(2)->isVisible(), c.third);
        EXPECT_EQ(b->getLabel()->getString(), std::to_string(c.level));
        if (c.open) {
            EXPECT_EQ(b->getTag(), c.level);
        }
    }
}

TEST_F(MapButtonsTest, SlotsBeyondTheLastLevelAreHiddenAndTakeNoTouch) {
    // Every level of the catalogue is open, so a hidden slot can only come from lying past level
    // 30 and not from a lock.
    setTopLevel(30);
    LevelSelectScene* map = openMap();
    map->gotoLevel(30);
    int hidden = 0;
    for (const BgSegment* segment : map->getSegments()) {
        for (int i = 0; i < segment->levelCount(); ++i) {
            const int level = segment->firstLevel + i;
            const LevelButton* b = segment->button(i);
            EXPECT_EQ(b->getSlot()->isVisible(), level <= 30) << level;
            if (level > 30) {
                EXPECT_FALSE(b->getButton()->isTouchEnabled()) << level;
                ++hidden;
            }
        }
    }
    EXPECT_GT(hidden, 0);  // the ring reaches past the catalogue's end here
}

TEST_F(MapButtonsTest, AStarWonSinceTheLastLookShowsWhenTheMarkerMoves) {
    setTopLevel(3);
    LevelSelectScene* map = openMap();
    // The button is kept across both refreshes, which works because nothing scrolls the map in
    // between.
    LevelButton* b = button(2);
    EXPECT_FALSE(b->getStar(0)->isVisible());
    setStars(2, 1);
    map->refresh(false);  // the same first levels: the labels stay as they were
    EXPECT_FALSE(b->getStar(0)->isVisible());
    map->refresh(true);
    EXPECT_TRUE(b->getStar(0)->isVisible());
}

// startDialog tells which dialog the tap must open: the level's start dialog when true, the lives
// dialog when false.
struct TapCase {
    const char* name;
    int lives;
    std::int64_t unlimited;
    bool startDialog;
};

TEST_F(MapButtonsTest, TappingALevelOpensItsStartDialogOrTheLivesDialogWithoutALife) {
    const TapCase cases[] = {
        {"five lives", 5, 0, true},
        {"one life", 1, 0, true},
        {"no life but unlimited time", 0, 60, true},
        {"no life", 0, 0, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        setTopLevel(4);
        setLives(c.lives, c.unlimited);
        LevelSelectScene* map = openMap();
        tapLevel(3);
        // The tapped level becomes the current one in every case, even when there is no life to
        // play it with.
        EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel()->levelNumber, 3);
        const auto starts = dialogsOnMap<OpenLevelDialog>();
        const auto lives = dialogsOnMap<BuyLivesDialog>();
        if (c.startDialog) {
            ASSERT_EQ(starts.size(), 1u);
            EXPECT_EQ(starts[0]->_level->levelNumber, 3);
            EXPECT_EQ(starts[0]->getLocalZOrder(), LevelSelectScene::kDialogZOrder);
            EXPECT_TRUE(lives.empty());
        } else {
            EXPECT_TRUE(starts.empty());
            ASSERT_EQ(lives.size(), 1u);
            // The lives dialog carries the tapped level along. Opened from the header button
            // instead, it carries none.
            ASSERT_NE(lives[0]->getLevelToOpen(), nullptr);
            EXPECT_EQ(lives[0]->getLevelToOpen()->levelNumber, 3);
        }
        EXPECT_EQ(map, LevelSelectScene::_instance);
        // Takes the map and its dialogs off the scene, so that the next case counts only its own
        // dialogs.
        scene()->removeAllChildren();
        app().step();
    }
}

TEST_F(MapButtonsTest, NoSecondDialogWhileAStartDialogIsOpenAndNoneFromALockedLevel) {
    setTopLevel(4);
    LevelSelectScene* map = openMap();
    tapLevel(2);
    ASSERT_EQ(dialogsOnMap<OpenLevelDialog>().size(), 1u);
    // A second tap goes to the dialog on top; straight to the map it opens nothing either.
    Level* shown = dialogsOnMap<OpenLevelDialog>()[0]->_level;
    // Level 3 is open with the top at 4, so it is the dialog already showing that stops this
    // selection, not a lock. Calling the map directly goes past the dialog, which would otherwise
    // take the touch.
    map->onSelectLevel(map->findButtonForLevel(3));
    EXPECT_EQ(dialogsOnMap<OpenLevelDialog>().size(), 1u);
    // The dialog's level stays the current one (and alive).
    EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel(), shown);
    EXPECT_EQ(shown->levelNumber, 2);

    dialogsOnMap<OpenLevelDialog>()[0]->close(false, nullptr);
    // Half a second lets the closing dialog finish and leave the map before it is counted.
    app().advance(0.5f);
    app().step();
    ASSERT_TRUE(dialogsOnMap<OpenLevelDialog>().empty());
    tapLevel(9);  // locked
    EXPECT_TRUE(dialogsOnMap<OpenLevelDialog>().empty());
    // A tap on a locked level must not change the current level, so it is still 2 from the first
    // tap.
    EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel()->levelNumber, 2);
}

// Both times are in seconds: 754 is 12 minutes 34, and 3700 is one hour, one minute and 40. While
// unlimited time runs its countdown is shown in place of the regeneration timer, so 59 beats 900
// in the last case.
struct HeaderCase {
    const char* name;
    int lives;
    std::int64_t heartTime;
    std::int64_t unlimited;
    const char* time;
    bool infinite;
};

TEST_F(MapButtonsTest, TheHeaderShowsGoldStarsLivesAndTheirTimer) {
    const HeaderCase cases[] = {
        {"full", 5, 0, 0, "Full", false},
        {"regenerating", 3, 754, 0, "00:12:34", false},
        {"unlimited", 5, 0, 3700, "01:01:40", true},
        {"unlimited while regenerating", 2, 900, 59, "00:00:59", true},
    };
    setTopLevel(5);
    setStars(1, 3);
    setStars(4, 2);
    setStars(6, 3);  // above the top: not counted
    GameData::getInstance()->setTotalGold(321);
    LevelSelectScene* map = openMap();
    // Levels 1 and 4 give 3 + 2 = 5 stars. The 90 on the label is three stars for each of the 30
    // levels.
    EXPECT_EQ(GameData::getInstance()->getTotalStar(), 5);
    EXPECT_EQ(map->getStarLabel()->getString(), "5/90");
    EXPECT_TRUE(map->getStarLabel()->isVisible());
    EXPECT_EQ(map->getCoinLabel()->getString(), "321");
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameData* data = GameData::getInstance();
        data->heartCount = c.lives;
        data->heartTime = c.heartTime;
        data->infiniteHeartTime = c.unlimited;
        // The fields were changed behind the open map, so the header has to be filled again before
        // its labels are read.
        map->initChilds();
        EXPECT_EQ(map->getHeartCountLabel()->getString(), std::to_string(c.lives));
        EXPECT_EQ(map->getHeartTimeLabel()->getString(), c.time);
        EXPECT_EQ(map->getInfiniteHeart()->isVisible(), c.infinite);
    }
}

TEST_F(MapButtonsTest, TheTimerCountsDownOnceASecondAndALifeComesBack) {
    setTopLevel(2);
    setLives(3, 0);
    // Replaces the 600 seconds that setLives() wrote and stores them again, so the map opens with
    // three seconds left.
    GameData::getInstance()->heartTime = 3;
    GameData::getInstance()->saveHeartLogic();
    LevelSelectScene* map = openMap();
    EXPECT_EQ(map->getHeartTimeLabel()->getString(), "00:00:03");
    app().advance(1.0f);
    EXPECT_EQ(map->getHeartTimeLabel()->getString(), "00:00:02");
    // The last two seconds run out: the count goes from 3 to 4 and, as it is still below five, the
    // timer starts again at 1200 seconds.
    app().advance(2.0f);
    EXPECT_EQ(map->getHeartCountLabel()->getString(), "4");
    EXPECT_EQ(map->getHeartTimeLabel()->getString(), "00:20:00");
}

TEST_F(MapButtonsTest, GetTimeWritesHoursMinutesAndSeconds) {
    EXPECT_EQ(LevelSelectScene::getTime(0), "00:00:00");
    EXPECT_EQ(LevelSelectScene::getTime(59), "00:00:59");
    EXPECT_EQ(LevelSelectScene::getTime(1200), "00:20:00");
    EXPECT_EQ(LevelSelectScene::getTime(18000), "05:00:00");
    // Hours are not wrapped into days or cut to two digits.
    EXPECT_EQ(LevelSelectScene::getTime(3600 * 100 + 61), "100:01:01");
}

// Every dialog but the last is closed and given half a second to go before the next header button
// is tapped, so that the tap reaches the map.
TEST_F(MapButtonsTest, TheHeaderButtonsOpenTheirDialogs) {
    openMap();
    LevelSelectScene* map = LevelSelectScene::_instance;
    app().tap(*map->getSettingButton()->getSprite());
    app().step();
    ASSERT_EQ(dialogsOnMap<SettingDialog>().size(), 1u);
    EXPECT_TRUE(map->getSettingButton()->isTouchEnabled());
    dialogsOnMap<SettingDialog>()[0]->close(false, nullptr);
    app().advance(0.5f);

    app().tap(*map->getHeartButton()->getSprite());
    app().step();
    const auto lives = dialogsOnMap<BuyLivesDialog>();
    ASSERT_EQ(lives.size(), 1u);
    // Opened from the header, this dialog sits at the header's z-order, unlike a start dialog, and
    // has no level to go on to.
    EXPECT_EQ(lives[0]->getLocalZOrder(), LevelSelectScene::kHeaderZOrder);
    EXPECT_EQ(lives[0]->getLevelToOpen(), nullptr);
    lives[0]->close(false, nullptr);
    app().advance(0.5f);

    // The coin shop hides the lives and gold buttons until it closes.
    app().tap(*map->getCoinButton()->getSprite());
    app().step();
    const auto shops = dialogsOnMap<GetCoinDialog>();
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_FALSE(map->getCoinButton()->isVisible());
    EXPECT_FALSE(map->getHeartButton()->isVisible());
    app().advance(1.0f);
    shops[0]->close(true, nullptr);
    app().advance(0.5f);
    EXPECT_TRUE(map->getCoinButton()->isVisible());
    EXPECT_TRUE(map->getHeartButton()->isVisible());

    app().tap(*map->getMapButton()->getSprite());
    app().advance(0.5f);
    ASSERT_NE(MapDialog::_instance, nullptr);
    EXPECT_EQ(MapDialog::_instance->getParent(), map);
}

TEST_F(MapButtonsTest, TheBackKeyAsksWhetherToQuit) {
    LevelSelectScene* map = openMap();
    app().keyReleased(engine::KeyCode::Back);
    app().step();
    EXPECT_EQ(dialogsOnMap<ExitGameDialog>().size(), 1u);
    // The open dialog takes the next back key and closes; the map does not open another.
    app().advance(1.0f);
    app().keyReleased(engine::KeyCode::Back);
    app().advance(0.5f);
    // An empty list rules out two faults at once: the first dialog still being open, and the map
    // answering the same key with a new one.
    EXPECT_TRUE(dialogsOnMap<ExitGameDialog>().empty());
    EXPECT_EQ(map, LevelSelectScene::_instance);
}

struct ChestCase {
    int top;
    std::vector<int> opened;
    int shownAt;  // 0: hidden
};

// The chest goes to the nearest unopened gift level from the top level upwards, if it is at most 8
// levels away. From 13, level 21 is exactly 8 ahead and shows; from 9 it is 12 ahead and does not.
// With the top at 8 the chest of level 8 itself still shows, but from 13 it is passed over even
// when unopened.
TEST_F(MapButtonsTest, TheGiftChestSitsBelowTheNextGiftLevelWhenItIsNear) {
    const ChestCase cases[] = {
        {1, {}, 8},   {8, {}, 8},    {9, {}, 0},     // 21 is more than 8 above 9
        {13, {}, 21}, {13, {8}, 21}, {21, {21}, 0},  // the opened chest is skipped
    };
    for (const ChestCase& c : cases) {
        SCOPED_TRACE(c.top);
        setTopLevel(c.top);
        for (int gift : c.opened) {
            // Nothing in the loop shuts a chest again, so the cases that need chest 8 unopened
            // come before the one that opens it.
            GameData::getInstance()->openGiftLevel(gift);
        }
        LevelSelectScene* map = openMap();
        engine::Node* chest = map->getGiftNode();
        EXPECT_EQ(chest->isVisible(), c.shownAt != 0);
        if (c.shownAt) {
            float x = 0;
            // The level's y is the return value and its x comes back through the pointer.
            const float y = map->getOffsetForLevel(c.shownAt, nullptr, &x);
            EXPECT_FLOAT_EQ(chest->getPositionX(), x);
            EXPECT_FLOAT_EQ(chest->getPositionY(), y - LevelSelectScene::kChestBelowButton);
        }
        scene()->removeAllChildren();
        app().step();
    }
}

}  // namespace
}  // namespace map_test

namespace map_test {
namespace {

// The level is pushed, not swapped in, so the map's scene stays below it on the stack. The same
// map object survives but is inactive until the level ends.
TEST_F(MapButtonsTest, PlayInTheStartDialogPushesTheLevelOverTheMap) {
    setTopLevel(3);
    LevelSelectScene* map = openMap();
    tapLevel(2);
    const auto dialogs = dialogsOnMap<OpenLevelDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    app().advance(1.0f);
    app().tap(*dialogs[0]->_playButton->getSprite());
    app().advance(1.5f);  // the fade into the level
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getSceneStackSize(), 2u);
    EXPECT_NE(director->getRunningScene(), scene());
    EXPECT_FALSE(map->isMapActive());
    EXPECT_EQ(LevelSelectScene::_instance, map);
    EXPECT_NE(LevelDialogHost::get(), map);  // the play scene answers the dialogs now

    // Leaving the level comes back to the same map, which answers the dialogs again.
    ASSERT_NE(GamePlayScene::getInstance(), nullptr);
    GamePlayScene::getInstance()->endGame(false);
    app().advance(0.5f);
    EXPECT_EQ(director->getRunningScene(), scene());
    EXPECT_EQ(LevelSelectScene::_instance, map);
    EXPECT_TRUE(map->isMapActive());
    EXPECT_EQ(LevelDialogHost::get(), map);
    // Its keys come back with it, once.
    app().keyReleased(engine::KeyCode::Back);
    app().step();
    // Exactly one dialog: a map that registered its key handling twice on return would open two.
    EXPECT_EQ(dialogsOnMap<ExitGameDialog>().size(), 1u);
}

}  // namespace
}  // namespace map_test

namespace map_test {
namespace {

// Screens that must refresh the map (a won level, the life timer) find one even when none is
// shown; a map nobody puts on a scene is gone by the next frame.
TEST_F(MapButtonsTest, AMapMadeForACallerLastsTheFrameUnlessASceneTakesIt) {
    // _instance only looks, while getInstance() makes a map when there is none. The test needs to
    // start without one to see that happen.
    ASSERT_EQ(LevelSelectScene::_instance, nullptr);
    LevelSelectScene* made = LevelSelectScene::getInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(LevelSelectScene::getInstance(), made);
    app().step();
    EXPECT_EQ(LevelSelectScene::_instance, nullptr);

    made = LevelSelectScene::getInstance();
    // createScene() takes the waiting map instead of making another. The scene is then the map's
    // parent and keeps it alive past the frame, and the RefPtr keeps the scene.
    engine::RefPtr<engine::Scene> shown(LevelSelectScene::createScene());
    EXPECT_EQ(made->getParent(), shown.get());
    app().step();
    EXPECT_EQ(LevelSelectScene::_instance, made);
}

// A new map replacing a shown one (leaving a level started without the map) takes over;
// the old one going away afterwards leaves the new one's header refresh and overview alone.
TEST_F(MapButtonsTest, AnOlderMapGoingAwayLeavesTheNewOneInCharge) {
    // Fewer than five lives keep the regeneration timer in use, which the last check relies on.
    setLives(3, 0);
    LevelSelectScene* older = openMap();
    // Holds the older scene, and with it the older map, after the next openMap() replaces it. The
    // test can then choose when it goes.
    engine::RefPtr<engine::Scene> olderScene(scene());
    LevelSelectScene* newer = openMap();  // replaces the running scene
    ASSERT_NE(newer, older);
    newer->showMapNavDialog();
    app().advance(0.5f);
    MapDialog* overview = MapDialog::_instance;
    ASSERT_NE(overview, nullptr);
    // Lets the older map go while the newer one is shown with its overview open. Its cleanup must
    // leave the shared instance pointers alone, as they now belong to the newer map.
    olderScene = nullptr;
    app().step();
    EXPECT_EQ(LevelSelectScene::_instance, newer);
    EXPECT_EQ(MapDialog::_instance, overview);
    EXPECT_EQ(overview->getParent(), newer);
    GameData::getInstance()->heartTime = 100;
    // One update takes a second off, 100 to 99, which reads as 1 minute 39. The label changes only
    // if the newer map is still the one told about it.
    GameData::getInstance()->updateHeartTime();
    EXPECT_EQ(newer->getHeartTimeLabel()->getString(), "00:01:39");
}

}  // namespace
}  // namespace map_test
