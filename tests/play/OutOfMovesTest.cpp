// Running out of moves: five more moves for gold or for a video, or giving up.
#include <atomic>
#include <thread>

#include "PlayFixture.h"
#include "engine/content/Label.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/content/Widget.h"
#include "game/host/GGBridge.h"
#include "game/host/NativeCallbacks.h"
#include "game/meta/BreakHeartDialog.h"
#include "game/meta/GameLoseDialog.h"
#include "game/meta/GetCoinDialog.h"
#include "game/meta/OpenLevelDialog.h"
#include "game/meta/OutOfMoveDialog.h"
#include "game/ui/TargetNode.h"

namespace playtest {
namespace {

class OutOfMovesTest : public PlayTest {
protected:
    // Plays the only move of a level that needs fifty reds: the moves are gone.
    OutOfMoveDialog* runOutOfMoves() {
        play_ = startLevel(kShortOfMoves);
        if (!play_) {
            return nullptr;
        }
        playTheMove(play_);
        return waitForDialog<OutOfMoveDialog>(10.0f);
    }

    // Spends the moves left at once (the digit key 1) and waits for the board's next
    // report.
    OutOfMoveDialog* runOutAgain() {
        app().keyReleased(engine::KeyCode::Digit1);
        return waitForDialog<OutOfMoveDialog>(10.0f);
    }

    void tapPlayOn(OutOfMoveDialog* dialog) {
        ASSERT_NE(dialog->_playOnButton, nullptr);
        app().tap(*dialog->_playOnButton);
        app().step();
    }

    GamePlayScene* play_ = nullptr;
};

// The player decides on buying moves by what is still missing, not by what the level asked.
TEST_F(OutOfMovesTest, TheDialogShowsTheTargetsStillToCollect) {
    OutOfMoveDialog* dialog = runOutOfMoves();
    ASSERT_NE(dialog, nullptr);
    const int left = play_->getLevel()->targetsLeft[0].count;
    ASSERT_LT(left, 50) << "the move collected reds";
    ASSERT_EQ(dialog->_targetNodes.size(), 1u);
    const TargetNode* node = dialog->_targetNodes[0];
    EXPECT_EQ(node->count, left);
    ASSERT_NE(node->getCountLabel(), nullptr);
    EXPECT_EQ(node->getCountLabel()->getString(), std::to_string(left));
}

struct PurchaseCase {
    int gold;
    bool bought;
};

class PlayOnPurchaseTest : public OutOfMovesTest,
                           public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PlayOnPurchaseTest, FiveMovesCostTwentyFiveGoldOrOpenTheCoinShop) {
    const PurchaseCase c = GetParam();
    GameData::getInstance()->setTotalGold(c.gold);
    OutOfMoveDialog* dialog = runOutOfMoves();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(play_->getLevel()->outOfMoveCount, 1);
    tapPlayOn(dialog);
    app().advance(2.0f);
    TargetBar* bar = play_->getTargetBar();
    if (c.bought) {
        EXPECT_EQ(GameData::getInstance()->getTotalGold(), c.gold - 25);
        EXPECT_EQ(GetCoinDialog::_instance, nullptr);
        EXPECT_EQ(OutOfMoveDialog::_instance, nullptr);
        EXPECT_EQ(bar->getShownMoves(), 5);
        EXPECT_EQ(play_->getLevel()->movesLeft, 5);
        EXPECT_FALSE(GameState::_isEnded);
        EXPECT_TRUE(waitForPlayer(play_->getCurrentBoard(), 3.0f));
        EXPECT_EQ(dialogOn<GameLoseDialog>(play_), nullptr);
    } else {
        EXPECT_EQ(GameData::getInstance()->getTotalGold(), c.gold);
        ASSERT_NE(GetCoinDialog::_instance, nullptr);
        EXPECT_EQ(GetCoinDialog::_instance->getParent(), play_);
        EXPECT_GT(GetCoinDialog::_instance->getLocalZOrder(), 0);
        EXPECT_EQ(dialogOn<GetCoinDialog>(play_), GetCoinDialog::_instance);
        EXPECT_EQ(dialogOn<OutOfMoveDialog>(play_), dialog) << "stays open under the shop";
        EXPECT_EQ(bar->getShownMoves(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Gold, PlayOnPurchaseTest,
                         ::testing::Values(PurchaseCase{25, true}, PurchaseCase{100, true},
                                           PurchaseCase{24, false}, PurchaseCase{0, false}));

// The player keeps tapping as the last move plays out, and a tap comes down as the dialog's
// buy button drops past the finger: that is no decision to pay 25 gold.
TEST_F(OutOfMovesTest, ATapAsTheDialogDropsInBuysNothing) {
    // The buttons take the size of their pictures, as on the screen.
    ASSERT_GT(
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("image/plist/game_ui.plist"),
        0u);
    GameData::getInstance()->setTotalGold(100);
    play_ = startLevel(kShortOfMoves);
    ASSERT_NE(play_, nullptr);
    playTheMove(play_);
    OutOfMoveDialog* dialog = nullptr;
    ASSERT_TRUE(app().stepUntil(
        [&] { return (dialog = dialogOn<OutOfMoveDialog>(play_)) != nullptr; }, 10.0f));
    ASSERT_NE(dialog->_playOnButton, nullptr);
    // Where the button will rest, a window below where it starts.
    const engine::Vec2 finger = engine::HeadlessApp::centreOf(*dialog->_playOnButton) -
                                engine::Vec2{0, dialog->getPositionY()};
    bool passing = false;
    for (int frame = 0; frame < 40 && !passing; ++frame) {
        app().step();
        passing = dialog->_playOnButton->hitTest(finger);
    }
    ASSERT_TRUE(passing) << "the buy button never passes under the finger";
    app().tap(finger);
    app().advance(2.0f);
    EXPECT_EQ(GameData::getInstance()->getTotalGold(), 100);
    EXPECT_EQ(play_->getLevel()->movesLeft, 0);
    EXPECT_EQ(dialogOn<OutOfMoveDialog>(play_), dialog);

    tapPlayOn(dialog);  // once it is in, the same button buys
    EXPECT_EQ(GameData::getInstance()->getTotalGold(), 75);
    engine::SpriteFrameCache::instance().removeSpriteFrames();
}

TEST_F(OutOfMovesTest, BoughtMovesLetTheBoardEndAgainAndTheVideoIsOfferedOnlyTheFirstTime) {
    GameData::getInstance()->setTotalGold(60);
    OutOfMoveDialog* first = runOutOfMoves();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->_playOnMoveButton, nullptr);
    EXPECT_TRUE(first->_playOnMoveButton->isVisible());
    tapPlayOn(first);
    app().advance(2.0f);
    ASSERT_TRUE(waitForPlayer(play_->getCurrentBoard(), 3.0f));

    OutOfMoveDialog* second = runOutAgain();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(play_->getLevel()->outOfMoveCount, 2);
    ASSERT_NE(second->_playOnMoveButton, nullptr);
    EXPECT_FALSE(second->_playOnMoveButton->isVisible());
}

TEST_F(OutOfMovesTest, NoVideoButtonWhenTheHostHasNoVideoReady) {
    host().settings().videoAvailable = false;
    OutOfMoveDialog* dialog = runOutOfMoves();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->_playOnMoveButton, nullptr);
    EXPECT_FALSE(dialog->_playOnMoveButton->isVisible());
}

TEST_F(OutOfMovesTest, TheVideoRewardGrantsTheMovesOnTheMainThreadWithoutTheLoseDialog) {
    host().settings().videoRewarded = false;  // the reward comes from the test below
    const int gold = GameData::getInstance()->getTotalGold();
    OutOfMoveDialog* dialog = runOutOfMoves();
    ASSERT_NE(dialog, nullptr);
    app().tap(*dialog->_playOnMoveButton);
    app().step();
    const std::vector<DesktopHost::Call> shown = host().callsOf("showRewardVideoAds");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::get<int>(shown[0].arguments[0]), 2);

    // The host answers from its own thread; nothing happens before the next frame.
    std::thread host([] { GamePlayScene::onVideoAdsRewardedMove5(); });
    host.join();
    EXPECT_NE(OutOfMoveDialog::_instance, nullptr);
    app().advance(2.0f);
    EXPECT_EQ(OutOfMoveDialog::_instance, nullptr);
    EXPECT_EQ(dialogOn<GameLoseDialog>(play_), nullptr);
    EXPECT_EQ(play_->getTargetBar()->getShownMoves(), 5);
    EXPECT_EQ(GameData::getInstance()->getTotalGold(), gold);
}

// Short of gold, the player opens the shop from the dialog, cancels the purchase in the host's
// billing and tries again; a video left unwatched can be asked for again too.
TEST_F(OutOfMovesTest, ACancelledPurchaseOrUnwatchedVideoCanBeTriedAgainAtOnce) {
    host().settings().purchases = DesktopHost::PurchaseAnswer::Decline;
    host().settings().videoRewarded = false;
    GameData::getInstance()->setTotalGold(0);
    OutOfMoveDialog* dialog = runOutOfMoves();
    ASSERT_NE(dialog, nullptr);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        app().tap(*dialog->_playOnMoveButton);
        app().step(2);
        EXPECT_EQ(host().callsOf("showRewardVideoAds").size(), static_cast<std::size_t>(attempt));
    }
    tapPlayOn(dialog);
    app().advance(1.0f);
    GetCoinDialog* shop = GetCoinDialog::_instance;
    ASSERT_NE(shop, nullptr);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        app().tap(*shop->_buyButtons[1]);
        app().step(3);
        EXPECT_EQ(host().callsOf("buyProduct").size(), static_cast<std::size_t>(attempt));
    }
    EXPECT_EQ(GameData::getInstance()->getTotalGold(), 0);
    EXPECT_EQ(play_->getTargetBar()->getShownMoves(), 0);
    EXPECT_EQ(OutOfMoveDialog::_instance, dialog);
}

TEST_F(OutOfMovesTest, TheHostsVideoPaysTheMovesThroughTheBridge) {
    OutOfMoveDialog* dialog = runOutOfMoves();
    ASSERT_NE(dialog, nullptr);
    app().tap(*dialog->_playOnMoveButton);
    app().advance(2.0f);
    EXPECT_EQ(OutOfMoveDialog::_instance, nullptr);
    EXPECT_EQ(dialogOn<GameLoseDialog>(play_), nullptr);
    EXPECT_EQ(play_->getTargetBar()->getShownMoves(), 5);
}

// The player asks for the video, then taps the gold button too, while the host reports the
// video twice from its own thread: five moves, once, paid by one of the two.
TEST_F(OutOfMovesTest, FiveMovesAreGivenOnceWhetherTheVideoOrTheGoldComesFirst) {
    host().settings().videoRewarded = false;  // the ads thread below reports
    GameData::getInstance()->setTotalGold(100);
    OutOfMoveDialog* dialog = runOutOfMoves();
    ASSERT_NE(dialog, nullptr);
    app().tap(*dialog->_playOnMoveButton);
    std::atomic<bool> go{false};
    std::thread ads([&go] {
        while (!go.load()) {
            std::this_thread::yield();
        }
        host::rewardedVideoOnRedward(GGBridge::kRewardMoves);
        host::rewardedVideoOnRedward(GGBridge::kRewardMoves);
    });
    go.store(true);
    app().tap(*dialog->_playOnButton);
    app().advance(0.5f);
    ads.join();
    app().advance(2.0f);
    EXPECT_EQ(OutOfMoveDialog::_instance, nullptr);
    EXPECT_EQ(dialogOn<GameLoseDialog>(play_), nullptr);
    EXPECT_EQ(play_->getTargetBar()->getShownMoves(), 5);
    const int gold = GameData::getInstance()->getTotalGold();
    EXPECT_TRUE(gold == 100 || gold == 75) << gold;
}

TEST_F(OutOfMovesTest, AMovesRewardWithoutAPlaySceneChangesNothing) {
    GamePlayScene::onVideoAdsRewardedMove5();
    app().step(2);
    EXPECT_EQ(GamePlayScene::getInstance(), nullptr);
}

// A thumb rests on Try again while another finger closes the lose dialog: the player gave
// up once, so one life goes, and the thumb lifting as the dialog slides away restarts
// nothing.
TEST_F(OutOfMovesTest, AFingerLiftedOnTryAgainAsTheLoseDialogClosesCostsNoSecondLife) {
    constexpr int kThumb = 0;
    constexpr int kFinger = 1;
    OutOfMoveDialog* dialog = runOutOfMoves();
    ASSERT_NE(dialog, nullptr);
    press(dialog->_closeButton);
    auto* lose = waitForDialog<GameLoseDialog>(2.0f);
    ASSERT_NE(lose, nullptr);
    ASSERT_NE(lose->_tryAgainButton, nullptr);
    const engine::Vec2 thumb = engine::HeadlessApp::centreOf(*lose->_tryAgainButton->getSprite());
    app().touchBegan(thumb, kThumb);
    app().step(2);
    app().tap(*lose->_closeButton->getSprite(), kFinger);
    app().step(3);
    app().touchEnded(thumb, kThumb);
    auto* heart = waitForDialog<BreakHeartDialog>(2.0f);
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(GameData::getInstance()->heartCount, LivesState::kMaxLives - 1);
    EXPECT_EQ(dialogOn<OpenLevelDialog>(play_), nullptr) << "the level was restarted too";
    EXPECT_NE(GamePlayScene::lastLeave(), GamePlayScene::Leave::Restart);
}

TEST_F(OutOfMovesTest, GivingUpShowsTheLoseDialogAndItsCloseCostsALife) {
    OutOfMoveDialog* dialog = runOutOfMoves();
    ASSERT_NE(dialog, nullptr);
    press(dialog->_closeButton);
    auto* lose = waitForDialog<GameLoseDialog>(2.0f);
    ASSERT_NE(lose, nullptr);
    press(lose->_closeButton);
    auto* heart = waitForDialog<BreakHeartDialog>(2.0f);
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(GameData::getInstance()->heartCount, LivesState::kMaxLives - 1);
    EXPECT_FALSE(backOnMap(0.5f)) << "the life-lost dialog leads back, not the scene";
    press(heart->_okButton);
    EXPECT_TRUE(backOnMap());
    EXPECT_EQ(GameData::getInstance()->heartCount, LivesState::kMaxLives - 1);
}

}  // namespace
}  // namespace playtest
