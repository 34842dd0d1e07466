// The end of a level on the play scene: the win, out-of-moves and lose dialogs, and the
// five extra moves bought with gold or paid by a video.
#include "engine/content/Widget.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "game/base/GameState.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/LevelManager.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/TargetBar.h"
#include "game/host/GGBridge.h"
#include "game/meta/GameLoseDialog.h"
#include "game/meta/GameWinDialog.h"
#include "game/meta/GetCoinDialog.h"
#include "game/meta/LevelSelectScene.h"
#include "game/meta/OutOfMoveDialog.h"
#include "game/progress/GameData.h"
#include "game/progress/GrantLedger.h"

namespace {

void playClick() {
    SoundManager::playEffectSound(Popup::kClickSound);
}

}  // namespace

// ----- win

void GamePlayScene::levelWon() {
    recordWin();
}

void GamePlayScene::recordWin() {
    if (winRecorded_) {
        return;
    }
    winRecorded_ = true;
    const int number = level_->levelNumber;
    const bool newTop =
        number == gameData_->topLevel && gameData_->topLevel < levelManager_->getLevelCount();
    if (newTop) {
        gameData_->incTopLevel();
    }
    LevelSelectScene::_topLevelSuccesed = newTop;
    recordedStars_ = targetBar_->stars;
    gameData_->onLevelPass(number, level_->score, recordedStars_);
    if (LevelSelectScene* map = LevelSelectScene::getInstance()) {
        map->refresh(false);
    }
}

void GamePlayScene::showWinDlg() {
    const int number = level_->levelNumber;
    if (!winRecorded_) {
        recordWin();
    } else {
        if (targetBar_->stars == GameData::kMaxStars && recordedStars_ < GameData::kMaxStars) {
            // The bonus time earned the third star: it pays its gold now.
            gameData_->onLevelPass(number, level_->score, targetBar_->stars);
        } else {
            gameData_->recordLevelResult(number, level_->score, targetBar_->stars);
        }
        if (LevelSelectScene* map = LevelSelectScene::getInstance()) {
            map->refresh(false);
        }
    }
    if (gameData_->topLevel > kQuickWinDialogLevel) {
        winDlgShow();
    } else {
        // The first levels leave a moment for the last blast before the dialog covers it.
        engine::Node* timer = engine::Node::create();
        addChild(timer);
        timer->runAction(engine::Sequence::create(
            engine::DelayTime::create(kWinDialogDelay),
            engine::CallFunc::create([this] { winDlgShow(); }), engine::RemoveSelf::create()));
    }
    GGBridge::sendUMEvent(number, GGBridge::kLevelWon);
    playSound("level_end.ogg");
}

void GamePlayScene::winDlgShow() {
    GameWinDialog* dialog =
        GameWinDialog::createWithLevel(level_, targetBar_->getShownScore(), targetBar_->stars);
    if (!dialog) {
        return;
    }
    dialog->show(this, kDialogZ, nullptr, false);
    if (dialog->_nextButton) {
        dialog->_nextButton->_callback = [this, dialog] {
            playClick();
            dialog->close(false, nullptr);
            startNextLevel();
        };
    }
    if (dialog->_closeButton) {
        dialog->_closeButton->_callback = [dialog] { dialog->close(true, nullptr); };
    }
    dialog->_onCloseCallback = [this] {
        playClick();
        endGame(false);
    };
}

// ----- out of moves

void GamePlayScene::showOutOfMoveDlg() {
    level_->outOfMoveCount += 1;
    OutOfMoveDialog* dialog = OutOfMoveDialog::create();
    if (!dialog) {
        showLoseDlg();
        return;
    }
    dialog->show(this, kDialogZ, nullptr, false);
    dialog->_extraMoves = GrantLedger::getInstance().open("five more moves", [this, dialog] {
        dialog->close(false, nullptr);
        grantExtraMoves();
    });
    playSound("leaderboard_movement.ogg");
    if (dialog->_closeButton) {
        dialog->_closeButton->_callback = [dialog] { dialog->close(true, nullptr); };
    }
    dialog->_onCloseCallback = [this] {
        playClick();
        showLoseDlg();
    };
    if (dialog->_playOnButton) {
        dialog->_playOnButton->addClickEventListener([this](engine::Widget*) { buyExtraMoves(); });
    }
    if (engine::Widget* video = dialog->_playOnMoveButton) {
        // A video pays for moves once per attempt, and only when the host has one ready.
        video->setVisible(level_->outOfMoveCount == 1 && GGBridge::hasRewardVideoAds());
        video->addClickEventListener(
            [](engine::Widget*) { GGBridge::showRewardVideoAds(kMovesVideoReward); });
    }
}

void GamePlayScene::buyExtraMoves() {
    playClick();
    OutOfMoveDialog* dialog = OutOfMoveDialog::_instance;
    GrantLedger& ledger = GrantLedger::getInstance();
    if (!dialog || dialog->isClosing() || !ledger.isOpen(dialog->_extraMoves)) {
        return;  // a second tap, or a video's moves first: nothing is paid twice
    }
    if (gameData_->getTotalGold() < kExtraMovesPrice) {
        if (GetCoinDialog* shop = GetCoinDialog::create()) {
            shop->show(this, kDialogZ, nullptr, false);
        }
        return;
    }
    ledger.settle(dialog->_extraMoves, [this] {
        gameData_->setTotalGold(gameData_->getTotalGold() - kExtraMovesPrice);
        return true;
    });
}

void GamePlayScene::grantExtraMoves() {
    if (Board* board = getCurrentBoard()) {
        board->endReported = false;
    }
    GameState::clearPlayFlags();
    targetBar_->addMoveCount();
    playSound("booster_additional_moves_use.ogg");
}

void GamePlayScene::onVideoAdsRewardedMove5() {
    // The host calls from its own thread; the scene is looked up when the grant runs, so a
    // reward arriving after the level was left changes nothing.
    engine::Director::getInstance()->runOnMainThread([] { rewardMoves(); });
}

void GamePlayScene::rewardMoves() {
    OutOfMoveDialog* dialog = OutOfMoveDialog::_instance;
    if (!getInstance() || !dialog || dialog->isClosing()) {
        return;  // the player gave up the moves: the dialog leaves for the lose dialog
    }
    GrantLedger::getInstance().settle(dialog->_extraMoves);
}

// ----- lose

void GamePlayScene::showLoseDlg() {
    GameLoseDialog* dialog = GameLoseDialog::create();
    if (!dialog) {
        return;
    }
    dialog->show(this, kDialogZ, nullptr, false);
    playSound("level_loss.ogg");
    GGBridge::sendUMEvent(level_->levelNumber, GGBridge::kLevelLost);
    if (dialog->_closeButton) {
        dialog->_closeButton->_callback = [dialog] { dialog->close(true, nullptr); };
    }
    dialog->_onCloseCallback = [this] {
        playClick();
        endGame(true);
    };
    if (dialog->_tryAgainButton) {
        dialog->_tryAgainButton->_callback = [this, dialog] {
            playClick();
            dialog->close(false, nullptr);
            restartGame();
        };
    }
}
