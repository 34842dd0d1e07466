// The booster bar on the play scene: its board, its pause button, and the boosters taking
// taps only while the board waits for the player.
#include "PlayFixture.h"
#include "engine/content/CheckBox.h"
#include "game/flow/BoosterBar.h"
#include "game/meta/GamePauseDialog.h"
#include "game/ui/BoosterNode.h"

namespace playtest {
namespace {

using BoosterBarTest = PlayTest;

bool boostersEnabled(const BoosterBar& bar) {
    for (int i = 0; i < BoosterBar::kBoosterCount; ++i) {
        const BoosterNode* node = bar.getBoosterNodeAt(i);
        if (!node || !node->getCheckBox() || !node->getCheckBox()->isEnabled()) {
            return false;
        }
    }
    return true;
}

TEST_F(BoosterBarTest, TheBarServesTheCurrentBoardAndItsPauseButtonPausesTheGame) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    BoosterBar* bar = play->getBoosterBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getBoard(), play->getCurrentBoard());
    EXPECT_EQ(bar->getParent()->getLocalZOrder(), GamePlayScene::kBoosterBarZ);
    press(bar->getPauseButton());
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_TRUE(play->getCurrentBoard()->isPaused());
    EXPECT_NE(waitForDialog<GamePauseDialog>(2.0f), nullptr);
}

TEST_F(BoosterBarTest, BoostersTakeTapsOnlyWhileTheBoardWaitsAndNotInTheBonusTime) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    BoosterBar* bar = play->getBoosterBar();
    ASSERT_NE(bar, nullptr);
    app().step();
    EXPECT_TRUE(boostersEnabled(*bar));
    playTheMove(play);
    EXPECT_FALSE(boostersEnabled(*bar)) << "the swap is under way";
    // The move wins the level: the bonus time stops the bar for good.
    ASSERT_TRUE(app().stepUntil([] { return GameState::_isBonusTime; }, 10.0f));
    app().advance(3.0f);
    EXPECT_TRUE(bar->isStopped());
    EXPECT_FALSE(boostersEnabled(*bar));
}

// On a level of several boards every board plays under the same bar; the boards that are
// off must not tell it that nobody waits, or no tap on a booster is ever taken.
TEST_F(BoosterBarTest, ATapOnABoosterArmsItOnTheSecondBoardOfATwoBoardLevel) {
    GameData::getInstance()->addBooster(BoosterType::HV, 3);
    GamePlayScene* play = openLevel(kTwoGoldBoards);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(app().stepUntil([&] { return play->currentBoard == 1; }, 15.0f));
    Board* second = play->getCurrentBoard();
    ASSERT_TRUE(waitForPlayer(second, 10.0f));
    app().step(2);
    BoosterBar* bar = play->getBoosterBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(boostersEnabled(*bar));
    BoosterNode* cross = bar->getBoosterNode(BoosterType::HV);
    ASSERT_NE(cross, nullptr);
    app().tap(*cross->getCheckBox());
    app().step(2);
    EXPECT_EQ(bar->getSelected(), BoosterType::HV);
    EXPECT_EQ(second->turnState, Board::StateBoosterTarget);
    EXPECT_EQ(play->getBoard(0)->turnState, Board::StateOff);
    // Both boards still count on the scene's one bar.
    for (int i = 0; i < play->boardCount; ++i) {
        ASSERT_NE(play->getBoard(i)->host, nullptr);
        EXPECT_EQ(play->getBoard(i)->host->targetSink(), play->getTargetBar()) << "board " << i;
    }
}

}  // namespace
}  // namespace playtest
