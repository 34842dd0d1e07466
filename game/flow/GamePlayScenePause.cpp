// Pause and resume of the play scene: the back key, the pause dialog and its buttons.
#include "engine/core/Event.h"
#include "game/base/GameState.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/flow/BoosterBar.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/TargetBar.h"
#include "game/meta/GamePauseDialog.h"
#include "game/ui/Popup.h"

namespace {

// Pauses or resumes `node` and everything below it except dialogs, which must still be
// able to slide and take taps. The boards run their timers, blasts and flights in child
// layers, so pausing a board node alone would let them go on.
void pauseTree(engine::Node* node, bool paused) {
    if (!node || dynamic_cast<Popup*>(node)) {
        return;
    }
    if (paused) {
        node->pause();
    } else {
        node->resume();
    }
    for (engine::Node* child : node->getChildren()) {
        pauseTree(child, paused);
    }
}

// The holder a screen part was added to (addChildLayout wraps it), else the part itself.
engine::Node* holderOf(engine::Node* node) {
    return node && node->getParent() ? node->getParent() : node;
}

}  // namespace

void GamePlayScene::freezePlay(bool paused) {
    // The holders too: they carry the slides to the next board.
    for (int i = 0; i < boardCount; ++i) {
        Board* board = boards_[static_cast<std::size_t>(i)];
        pauseTree(board ? holderOf(board) : nullptr, paused);
    }
    pauseTree(targetBar_, paused);
    pauseTree(boosterBar_ ? holderOf(boosterBar_) : nullptr, paused);
}

void GamePlayScene::pauseGame() {
    if (GameState::_isPaused) {
        return;
    }
    GameState::_isPaused = true;
    pause();
    freezePlay(true);
}

void GamePlayScene::resumePlay() {
    if (!GameState::_isPaused) {
        return;
    }
    GameState::_isPaused = false;
    resume();
    freezePlay(false);
    SoundManager::resumeBgMusic();
}

void GamePlayScene::resumeGame() {
    resumePlay();
}

void GamePlayScene::toggleBackKey(engine::Event* event) {
    // A dialog on top hears the key first and stops it, so this runs only without one.
    if (GameState::_isPaused) {
        resumePlay();
    } else {
        showPauseDlg();
    }
    if (event) {
        event->stopPropagation();
    }
}

void GamePlayScene::showPauseDlg() {
    pauseGame();
    GamePauseDialog* dialog = GamePauseDialog::create();
    if (!dialog) {
        return;
    }
    dialog->show(this, kDialogZ, nullptr, false);
    SoundManager::pauseBgMusic();
    if (dialog->_closeButton) {
        dialog->_closeButton->_callback = [dialog] { dialog->close(true, nullptr); };
    }
    dialog->_onCloseCallback = [this] {
        SoundManager::playEffectSound(Popup::kClickSound);
        resumePlay();
    };
    if (dialog->_quitButton) {
        dialog->_quitButton->_callback = [this, dialog] {
            SoundManager::playEffectSound(Popup::kClickSound);
            dialog->close(false, nullptr);
            endGame(true);
        };
    }
    if (dialog->_retryButton) {
        dialog->_retryButton->_callback = [this, dialog] {
            SoundManager::playEffectSound(Popup::kClickSound);
            dialog->close(false, nullptr);
            restartGame();
        };
    }
}
