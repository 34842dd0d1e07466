// Pause, resume, quit, lose by the end key, and restart.
#include "PlayFixture.h"
#include "game/meta/BreakHeartDialog.h"
#include "game/meta/BuyLivesDialog.h"
#include "game/meta/GameLoseDialog.h"
#include "game/meta/GamePauseDialog.h"
#include "game/meta/OpenLevelDialog.h"
#include "game/meta/OutOfMoveDialog.h"

namespace playtest {
namespace {

using PauseTest = PlayTest;

TEST_F(PauseTest, TheBackKeyPausesTheBoardAndTheSecondBackResumesIt) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    Board* board = play->getCurrentBoard();
    app().keyReleased(engine::KeyCode::Back);
    auto* dialog = waitForDialog<GamePauseDialog>(2.0f);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_TRUE(board->isPaused());

    // A move tried meanwhile does nothing: the dialog takes the touch.
    playTheMove(play);
    // A second is left for a move that slipped through to be counted; the level would then show 0
    // moves instead of 1.
    app().advance(1.0f);
    EXPECT_EQ(play->getLevel()->movesLeft, 1);

    app().keyReleased(engine::KeyCode::Back);
    app().advance(1.0f);
    EXPECT_EQ(dialogOn<GamePauseDialog>(play), nullptr);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_FALSE(board->isPaused());
    // The same drag as before now spends the move, 1 to 0, which proves that the earlier one
    // failed because of the pause and not because it missed the cells.
    playTheMove(play);
    app().advance(0.5f);
    EXPECT_EQ(play->getLevel()->movesLeft, 0);
}

TEST_F(PauseTest, TheCloseButtonResumesAndTheMusicPlaysAgain) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    play->showPauseDlg();
    auto* dialog = waitForDialog<GamePauseDialog>(2.0f);
    ASSERT_NE(dialog, nullptr);
    // Counted only once the dialog is in, because the music may have been resumed earlier; the
    // check below asks for more resumes than this, not for a fixed number.
    const auto resumesBefore = app().audio().files(engine::AudioCall::Op::ResumeMusic).size();
    press(dialog->_closeButton);
    app().advance(0.5f);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_FALSE(play->getCurrentBoard()->isPaused());
    EXPECT_GT(app().audio().files(engine::AudioCall::Op::ResumeMusic).size(), resumesBefore);
}

TEST_F(PauseTest, TheLifeTimerRunsWhileTheLevelIsPlayedAndStopsWhilePaused) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    // The timer needs a life to wait for: below full, setLives puts the next one 600 seconds away,
    // while at full it would set 0 and leave nothing to count down.
    setLives(4, 0);
    GameData* data = GameData::getInstance();
    const std::int64_t before = data->heartTime;
    app().advance(10.0f);
    // Ten seconds of play take the timer from 600 to about 590; the one second of tolerance allows
    // for where the ticks fall.
    EXPECT_NEAR(static_cast<double>(before - data->heartTime), 10.0, 1.0);
    play->showPauseDlg();
    // Read right after the pause with no frame in between, so the ten seconds that follow must not
    // take even one tick off.
    const std::int64_t paused = data->heartTime;
    app().advance(10.0f);
    EXPECT_EQ(data->heartTime, paused);
}

// One way to quit: the lives and the seconds of unlimited lives set beforehand, and whether
// quitting must then take a life.
struct QuitCase {
    const char* name;
    int lives;
    std::int64_t unlimitedSeconds;
    bool lifeLost;
};

class QuitTest : public PlayTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitTest, QuittingCostsALifeUnlessLivesAreUnlimited) {
    const QuitCase c = GetParam();
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    // Set after the level is up and before the pause dialog opens, so the quit is the only step
    // left that can change the count.
    setLives(c.lives, c.unlimitedSeconds);
    play->showPauseDlg();
    auto* pause = waitForDialog<GamePauseDialog>(2.0f);
    ASSERT_NE(pause, nullptr);
    press(pause->_quitButton);
    // When a life is lost, the life-lost dialog stands between the quit and the map and has to be
    // closed first; with unlimited lives the quit leads to the map directly.
    if (c.lifeLost) {
        auto* heart = waitForDialog<BreakHeartDialog>(2.0f);
        ASSERT_NE(heart, nullptr);
        press(heart->_closeButton);
    }
    EXPECT_TRUE(backOnMap());
    EXPECT_EQ(GamePlayScene::lastLeave(), GamePlayScene::Leave::Map);
    // Full goes from 5 to 4, LastLife from 1 to 0, and Unlimited stays at 3. The map recomputes
    // the lives from the store as it comes back, so the loss must have been saved to show here.
    EXPECT_EQ(GameData::getInstance()->heartCount, c.lifeLost ? c.lives - 1 : c.lives);
}

INSTANTIATE_TEST_SUITE_P(Lives, QuitTest,
                         ::testing::Values(QuitCase{"Full", 5, 0, true},
                                           QuitCase{"LastLife", 1, 0, true},
                                           QuitCase{"Unlimited", 3, 3600, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using RestartTest = PlayTest;

TEST_F(RestartTest, TheEndKeyLosesWithoutOfferingMovesAndTryAgainStartsAFreshAttempt) {
    GamePlayScene* play = startLevel(kShortOfMoves);
    ASSERT_NE(play, nullptr);
    app().keyReleased(engine::KeyCode::Digit2);
    auto* lose = waitForDialog<GameLoseDialog>(10.0f);
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(OutOfMoveDialog::_instance, nullptr);

    press(lose->_tryAgainButton);
    auto* start = waitForDialog<OpenLevelDialog>(2.0f);
    ASSERT_NE(start, nullptr);
    // The life goes when the player taps Try again, before the new attempt is started with the
    // play button.
    EXPECT_EQ(GameData::getInstance()->heartCount, LivesState::kMaxLives - 1);
    EXPECT_EQ(GamePlayScene::lastLeave(), GamePlayScene::Leave::Restart);

    press(start->_playButton);
    // From here on the old scene's pointer serves only for comparison: it tells when another scene
    // has taken its place, and it must not be dereferenced after that.
    ASSERT_TRUE(app().stepUntil([&] { return GamePlayScene::getInstance() != play; }, 2.0f));
    GamePlayScene* again = GamePlayScene::getInstance();
    // The new attempt replaces the old one over the map: back leads to the map still.
    EXPECT_EQ(app().director().getSceneStackSize(), 2u);
    ASSERT_TRUE(waitForPlayer(again->getCurrentBoard(), 10.0f));
    // The end key's forced end must not carry over, or the new attempt would be lost before its
    // first move.
    EXPECT_FALSE(again->getLevel()->forceEnd);
    EXPECT_EQ(again->getLevel()->movesLeft, 1);
    // Checked a second time because starting the new attempt must not take another life on top of
    // the one paid for Try again.
    EXPECT_EQ(GameData::getInstance()->heartCount, LivesState::kMaxLives - 1);
}

TEST_F(RestartTest, ARestartWhileTargetsFlyToTheBarFreezesTheOldAttempt) {
    GamePlayScene* play = startLevel(kShortOfMoves);
    ASSERT_NE(play, nullptr);
    Board* board = play->getCurrentBoard();
    playTheMove(play);
    // The three reds explode and their copies fly to the bar, which counts them on the
    // level.
    ASSERT_TRUE(app().stepUntil([&] { return !board->effectLayer->getChildren().empty(); }, 3.0f));
    // The restart has to come while the copies are still in the effect layer; once they had landed
    // there would be nothing left to freeze.
    play->restartGame();
    // Fetched after the restart, which replaces the level; a pointer taken earlier would still
    // mean the old one.
    Level* fresh = play->getLevel();
    // The level they would land on has been replaced: they must not land any more.
    app().advance(3.0f);
    // Three reds landing on the new level would leave 47 here and on the bar, so 50 shows that
    // none of them did.
    EXPECT_EQ(fresh->targetsLeft[0].count, 50);
    EXPECT_EQ(play->getTargetBar()->getShownRemaining(0), 50);
    auto* start = dialogOn<OpenLevelDialog>(play);
    ASSERT_NE(start, nullptr);
    press(start->_playButton);
    ASSERT_TRUE(app().stepUntil([&] { return GamePlayScene::getInstance() != play; }, 2.0f));
    GamePlayScene* again = GamePlayScene::getInstance();
    ASSERT_TRUE(waitForPlayer(again->getCurrentBoard(), 10.0f));
    EXPECT_EQ(again->getLevel()->movesLeft, 1);
    EXPECT_EQ(again->getLevel()->targetsLeft[0].count, 50);
}

TEST_F(RestartTest, WithoutALifeNoneIsTakenAndPlayOpensTheLivesDialog) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    // Restarting normally takes a life; from 0 the count must stay at 0 and not go negative, and
    // the start dialog must still open.
    setLives(0, 0);
    play->restartGame();
    auto* start = waitForDialog<OpenLevelDialog>(2.0f);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(GameData::getInstance()->heartCount, 0);
    press(start->_playButton);
    app().advance(1.5f);
    ASSERT_NE(BuyLivesDialog::_instance, nullptr);
    EXPECT_EQ(BuyLivesDialog::_instance->getParent(), play);
    EXPECT_EQ(GamePlayScene::getInstance(), play) << "no new attempt without a life";
}

TEST_F(RestartTest, ClosingTheStartDialogOfARestartGoesBackToTheMap) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    play->restartGame();
    auto* start = waitForDialog<OpenLevelDialog>(2.0f);
    ASSERT_NE(start, nullptr);
    press(start->_closeButton);
    EXPECT_TRUE(backOnMap());
    // The restart itself took the life, so closing the start dialog neither gives it back nor
    // takes a second one.
    EXPECT_EQ(GameData::getInstance()->heartCount, LivesState::kMaxLives - 1);
}

}  // namespace
}  // namespace playtest
