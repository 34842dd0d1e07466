// Winning a level on the play scene: the banner, the move, the record in the progress
// store, the win dialog and its buttons.
#include "PlayFixture.h"
#include "engine/content/Label.h"
#include "game/meta/GameWinDialog.h"
#include "game/meta/LevelTaskDialog.h"

namespace playtest {
namespace {

using WinTest = PlayTest;

TEST_F(WinTest, SingleBoardShowsTheBannerAtOnceAndTheBoardStartsWhenItIsGone) {
    ASSERT_TRUE(GameState::_isLevelScene);
    GamePlayScene* play = openLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(GameState::_isLevelScene) << "the run has seen a level";
    EXPECT_NE(dialogOn<LevelTaskDialog>(play), nullptr);
    EXPECT_EQ(play->getCurrentBoard()->getTurnState(), Board::StateOff);
    // The enter transition is over: the flags of an earlier level are gone.
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_FALSE(GameState::_isEnded);
    app().advance(2.0f);
    EXPECT_EQ(play->getCurrentBoard()->getTurnState(), Board::StateOff) << "banner still up";
    EXPECT_TRUE(waitForPlayer(play->getCurrentBoard(), 3.0f));
    EXPECT_EQ(dialogOn<LevelTaskDialog>(play), nullptr);
}

TEST_F(WinTest, PlayingToAWinRecordsScoreAndStarsAndUnlocksTheNextLevel) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    playTheMove(play);
    auto* dialog = waitForDialog<GameWinDialog>(10.0f);
    ASSERT_NE(dialog, nullptr);

    GameData* data = GameData::getInstance();
    const int score = play->getLevel()->score;
    EXPECT_GT(score, 0);
    EXPECT_EQ(data->getLevelScore(kWinInOne), score);
    EXPECT_EQ(data->getLevelStar(kWinInOne), play->getTargetBar()->stars);
    EXPECT_GE(data->getLevelStar(kWinInOne), 1);
    const std::vector<DesktopHost::Call> events = host().callsOf("sendLevelLog");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<int>(events[1].arguments[1]), 1) << "level won";
    EXPECT_EQ(data->topLevel, 2);
    EXPECT_TRUE(LevelSelectScene::_topLevelSuccesed);

    // Closing the dialog goes back to the map and costs no life.
    press(dialog->_closeButton);
    EXPECT_TRUE(backOnMap());
    EXPECT_EQ(GamePlayScene::lastLeave(), GamePlayScene::Leave::Map);
    EXPECT_EQ(data->heartCount, LivesState::kMaxLives);
    EXPECT_EQ(GamePlayScene::getInstance(), nullptr);
}

// The map under the play scene was built before the win: back on it, the header counts the
// stars just earned.
TEST_F(WinTest, BackOnTheMapTheStarTotalCountsTheStarsOfTheWin) {
    LevelSelectScene* map = LevelSelectScene::_instance;
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getStarLabel(), nullptr);
    const std::string all = "/" + std::to_string(LevelManager::getInstance()->getLevelCount() * 3);
    EXPECT_EQ(map->getStarLabel()->getString(), "0" + all);
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    playTheMove(play);
    auto* dialog = waitForDialog<GameWinDialog>(10.0f);
    ASSERT_NE(dialog, nullptr);
    const int stars = play->getTargetBar()->stars;
    ASSERT_GE(stars, 1);
    press(dialog->_closeButton);
    ASSERT_TRUE(backOnMap());
    app().advance(1.0f);
    EXPECT_EQ(map->getStarLabel()->getString(), std::to_string(stars) + all);
}

TEST_F(WinTest, NextLevelReturnsToTheMapAskingItToOpenTheNewLevel) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    playTheMove(play);
    auto* dialog = waitForDialog<GameWinDialog>(10.0f);
    ASSERT_NE(dialog, nullptr);
    press(dialog->_nextButton);
    EXPECT_TRUE(backOnMap());
    EXPECT_EQ(GamePlayScene::lastLeave(), GamePlayScene::Leave::NextLevel);
    EXPECT_EQ(LevelSelectScene::_autoOpenLevelIndex, 2);
}

// A thumb rests on Next while another finger closes the win dialog: the player closed it, so
// the map does not open the next level when the thumb lifts as the dialog slides away.
TEST_F(WinTest, AFingerLiftedOnNextAsTheWinDialogClosesOpensNoLevel) {
    constexpr int kThumb = 0;
    constexpr int kFinger = 1;
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    playTheMove(play);
    auto* dialog = waitForDialog<GameWinDialog>(10.0f);
    ASSERT_NE(dialog, nullptr);
    const engine::Vec2 thumb = engine::HeadlessApp::centreOf(*dialog->_nextButton->getSprite());
    app().touchBegan(thumb, kThumb);
    app().step();
    app().tap(*dialog->_closeButton->getSprite(), kFinger);
    app().step(3);
    app().touchEnded(thumb, kThumb);
    EXPECT_TRUE(backOnMap());
    EXPECT_EQ(GamePlayScene::lastLeave(), GamePlayScene::Leave::Map);
    EXPECT_EQ(LevelSelectScene::_autoOpenLevelIndex, 0);
}

// The win report from the board, with the highest unlocked level set beforehand.
struct WinCase {
    int level;
    int topBefore;
    int topAfter;
    bool succeeded;
    bool atOnce;
};

class WinReportTest : public PlayTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinReportTest, RaisesTheTopLevelOnlyForItAndDelaysTheDialogForTheFirstLevels) {
    const WinCase c = GetParam();
    GameData::getInstance()->topLevel = c.topBefore;
    LevelSelectScene::_topLevelSuccesed = !c.succeeded;
    GamePlayScene* play = startLevel(c.level);
    ASSERT_NE(play, nullptr);
    play->showWinDlg();
    EXPECT_EQ(GameData::getInstance()->topLevel, c.topAfter);
    EXPECT_EQ(LevelSelectScene::_topLevelSuccesed, c.succeeded);
    EXPECT_EQ(dialogOn<GameWinDialog>(play) != nullptr, c.atOnce);
    app().advance(0.1f);
    EXPECT_EQ(dialogOn<GameWinDialog>(play) != nullptr, c.atOnce);
    app().advance(0.15f);
    EXPECT_NE(dialogOn<GameWinDialog>(play), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WinReportTest,
    ::testing::Values(WinCase{4, 4, 5, true, false}, WinCase{7, 7, 8, true, true},
                      WinCase{2, 5, 5, false, false},
                      // The last level has nothing to unlock.
                      WinCase{kLastLevel, kLastLevel, kLastLevel, false, true}));

}  // namespace
}  // namespace playtest
