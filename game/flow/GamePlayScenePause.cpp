// Pause and resume of the play scene: the back key, the pause dialog and its buttons.
#include "engine/core/Event.h"
#include "game/base/GameState.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/flow/GamePlayScene.h"
#include "game/meta/GamePauseDialog.h"

void GamePlayScene::pauseGame() {
    if (GameState::_isPaused) {
        return;
    }
    GameState::_isPaused = true;
    pause();
    if (Board* board = getCurrentBoard()) {
        board->pause();
    }
}

void GamePlayScene::resumePlay() {
    if (!GameState::_isPaused) {
        return;
    }
    GameState::_isPaused = false;
    resume();
    if (Board* board = getCurrentBoard()) {
        board->resume();
    }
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
