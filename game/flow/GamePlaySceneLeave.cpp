// Leaving the play scene: restart, quit or give up (with the life it costs), the next
// level, and what the scene gives back on its way out.
#include <vector>

#include "engine/content/Label.h"
#include "engine/core/Director.h"
#include "game/base/EffectNode.h"
#include "game/base/GameState.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/TargetBar.h"
#include "game/meta/BreakHeartDialog.h"
#include "game/meta/LevelSelectScene.h"
#include "game/meta/OpenLevelDialog.h"
#include "game/progress/GameData.h"
#include "game/ui/Popup.h"

namespace {

void playClick() {
    SoundManager::playEffectSound(Popup::kClickSound);
}

// The references the factory handed out with effects and score labels that are still on
// screen: besides its parent, an object holding one more reference (once its actions are
// stopped) is owed back to the factory by an end that will not run any more.
bool owesReference(const engine::Node& node) {
    return node.getReferenceCount() > 1;
}

void collectPooled(engine::Node* node, std::vector<engine::Node*>& out) {
    for (engine::Node* child : node->getChildren()) {
        if (dynamic_cast<EffectNode*>(child) || dynamic_cast<engine::Label*>(child)) {
            out.push_back(child);
        }
        collectPooled(child, out);
    }
}

void giveBack(engine::Node* node) {
    SpawnManager* factory = SpawnManager::peekInstance();
    node->stopAllActions();
    if (!owesReference(*node)) {
        return;
    }
    engine::RefPtr<engine::Node> keep(node);
    node->removeFromParentAndCleanup(true);
    node->setVisible(false);
    auto* effect = dynamic_cast<EffectNode*>(node);
    const bool pooledKind = effect && effect->getKind() >= SpawnManager::kFirstPooledKind &&
                            effect->getKind() <= SpawnManager::kLastPooledKind;
    if (pooledKind && factory) {
        factory->returnEffect(effect);
    } else if (auto* label = dynamic_cast<engine::Label*>(node); label && factory && !effect) {
        factory->returnScoreLabel(label);
    } else {
        node->release();
    }
}

}  // namespace

// ----- pause before leaving

void GamePlayScene::freezeBoards() {
    freezePlay(true);
}

// ----- restart

void GamePlayScene::restartGame() {
    pauseGame();
    // The boards and the bar point at the level being replaced: nothing of them may run
    // from here on, until this scene is replaced or left.
    freezeBoards();
    const int number = level_->levelNumber;
    if (levelManager_->setCurrentLevel(number)) {
        level_ = levelManager_->getCurrentLevel();
    }
    // A won level costs no life, even when the bonus time is cut short.
    if (!winRecorded_) {
        gameData_->spendLifeOnRestart();
    }
    _lastLeave = Leave::Restart;
    OpenLevelDialog* dialog = OpenLevelDialog::createWithLevel(level_);
    if (!dialog) {
        leaveToMap();
        return;
    }
    dialog->show(this, kDialogZ, nullptr, false);
    if (dialog->_closeButton) {
        dialog->_closeButton->_callback = [dialog] { dialog->close(true, nullptr); };
    }
    dialog->_onCloseCallback = [this] {
        playClick();
        pauseGame();
        leaveToMap();
    };
}

// ----- quit, give up, or the win dialog closed

void GamePlayScene::endGame(bool quit) {
    pauseGame();
    if (!quit || winRecorded_ || gameData_->livesState().unlimited()) {
        leaveToMap();
        return;
    }
    gameData_->breakHeart();
    BreakHeartDialog* dialog = BreakHeartDialog::create();
    if (!dialog) {
        leaveToMap();
        return;
    }
    dialog->show(this, kDialogZ, nullptr, false);
    if (dialog->_closeButton) {
        dialog->_closeButton->_callback = [dialog] { dialog->close(true, nullptr); };
    }
    if (dialog->_okButton) {
        dialog->_okButton->_callback = [this, dialog] {
            playClick();
            dialog->close(false, nullptr);
            leaveToMap();
        };
    }
    dialog->_onCloseCallback = [this] {
        playClick();
        leaveToMap();
    };
}

void GamePlayScene::leaveToMap() {
    popToMap(Leave::Map);
    SoundManager::playBgMusic(SoundManager::kMusicMainMenu);
}

// ----- next level

void GamePlayScene::startNextLevel() {
    pauseGame();
    const int number = level_->levelNumber;
    if (number < levelManager_->getLevelCount() && gameData_->topLevel == number + 1) {
        LevelSelectScene::_autoOpenLevelIndex = number + 1;
    }
    popToMap(Leave::NextLevel);
}

void GamePlayScene::popToMap(Leave why) {
    // A dialog's second button or a late callback must not pop the map as well.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    _lastLeave = why;
    freezeBoards();
    if (LevelDialogHost::get() == this) {
        LevelDialogHost::set(nullptr);
    }
    engine::Director* director = engine::Director::getInstance();
    if (director->getSceneStackSize() > 1) {
        director->popScene();
    } else {
        director->replaceScene(LevelSelectScene::createScene());
    }
    if (LevelSelectScene* map = LevelSelectScene::_instance) {
        map->setMapActive(true);
        map->scheduleUpdate();
    }
}

// ----- the way out

void GamePlayScene::onExit() {
    returnPooledEffects();
    pro::ScaledLayer::onExit();
}

void GamePlayScene::returnPooledEffects() {
    std::vector<engine::Node*> found;
    for (int i = 0; i < boardCount; ++i) {
        collectPooled(boards_[static_cast<std::size_t>(i)], found);
    }
    // Deepest last: a label inside an effect goes before the effect holding it.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        giveBack(*it);
    }
}
