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

}  // namespace
}  // namespace playtest
