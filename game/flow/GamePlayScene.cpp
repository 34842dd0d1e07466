// The play scene: creation, the screen, keys and the board's reports that need no dialog.
#include "game/flow/GamePlayScene.h"

#include <new>

#include "engine/content/Sprite.h"
#include "engine/content/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/base/GameState.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/LevelManager.h"
#include "game/flow/BoosterBar.h"
#include "game/flow/TargetBar.h"
#include "game/host/GGBridge.h"
#include "game/meta/BuyLivesDialog.h"
#include "game/meta/LevelSelectScene.h"
#include "game/progress/GameData.h"

GamePlayScene* GamePlayScene::_instance = nullptr;
GamePlayScene::Leave GamePlayScene::_lastLeave = GamePlayScene::Leave::None;

engine::Scene* GamePlayScene::createScene() {
    auto* layer = new (std::nothrow) GamePlayScene();
    if (!layer) {
        return nullptr;
    }
    if (!layer->init() || !layer->initScene()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

GamePlayScene::GamePlayScene() {
    // Nothing of the level may run before the enter transition has finished.
    GameState::_isPaused = true;
    // From the first level of the run on, rating the game no longer pays.
    GameState::_isLevelScene = false;
    _instance = this;
}

GamePlayScene::~GamePlayScene() {
    if (_instance == this) {
        _instance = nullptr;
        GGBridge::setMoveRewardReceiver(nullptr);
    }
    if (LevelDialogHost::get() == this) {
        LevelDialogHost::set(nullptr);
    }
    if (gameData_) {
        gameData_->saveHeartLogic();
    }
    engine::TextureCache::instance().removeUnusedTextures();
}

bool GamePlayScene::initScene() {
    SoundManager::playBgMusic(SoundManager::kMusicLevel);
    levelManager_ = LevelManager::getInstance();
    level_ = levelManager_->getCurrentLevel();
    if (!level_) {
        return false;
    }
    level_->reset();
    currentBoard = 0;
    boardCount = std::min(level_->boardCount, kMaxBoards);
    gameData_ = GameData::getInstance();
    createChilds();
    if (!showWholeBoard()) {
        return false;
    }
    connectCurrentBoard();
    targetBar_->setBoard(boards_[0]);
    targetBar_->initWithOreGroundCount();
    LevelSelectScene::_autoOpenLevelIndex = 0;
    GGBridge::sendUMEvent(level_->levelNumber, GGBridge::kLevelStarted);
    GGBridge::setMoveRewardReceiver([] { rewardMoves(); });

    // The screen that opened the level (the map, or the play scene being restarted) is
    // no longer the one the dialogs talk to.
    if (LevelDialogHost* previous = LevelDialogHost::get()) {
        previous->setMapActive(false);
    }
    LevelDialogHost::set(this);
    gameData_->saveHeartLogic();
    gameData_->initHeartLogic();
    scheduleUpdate();
    return true;
}

void GamePlayScene::createChilds() {
    addBackground();
    addBoosterBar();
    targetBar_ = TargetBar::create();
    targetBar_->initWithLevel(level_);
    addChild(targetBar_, kTargetBarZ);
}

void GamePlayScene::addBackground() {
    engine::Sprite* background = engine::Sprite::createWithFile(kBackgroundImage);
    if (!background) {
        return;
    }
    // Stretched over the design area like the rest of the screen, whatever its own size.
    const engine::Size size = background->getContentSize();
    if (size.width > 0 && size.height > 0) {
        background->setScale(720.0f / size.width, 1280.0f / size.height);
    }
    background->setPosition(360, 640);
    addChild(background, kBackgroundZ);
}

void GamePlayScene::playSound(std::string_view file) {
    for (SoundManager::SoundEffect e = 1; e <= SoundManager::kEffectCount; ++e) {
        if (SoundManager::effectFile(e) == file) {
            SoundManager::playEffectSound(e);
            return;
        }
    }
}

void GamePlayScene::addBoosterBar() {
    boosterBar_ = BoosterBar::create();
    if (!boosterBar_ || !boosterBar_->initWithLevel(level_)) {
        boosterBar_ = nullptr;
        return;
    }
    // Its pause button pauses the game the way the back key does, then opens the dialog.
    boosterBar_->setPauseHandler([this] { showPauseDlg(); });
    addChildLayout(boosterBar_, pro::ScaleMode::Fit, {0, 0}, pro::VerticalAnchor::None,
                   pro::HorizontalAnchor::None, kBoosterBarZ);
}

Board* GamePlayScene::getBoard(int index) const {
    return index >= 0 && index < boardCount ? boards_[static_cast<std::size_t>(index)] : nullptr;
}

void GamePlayScene::onEnterTransitionDidFinish() {
    pro::ScaledLayer::onEnterTransitionDidFinish();
    setKeyboardEnabled(true);
    GameState::clearPlayFlags();
    scheduleUpdate();
}

void GamePlayScene::update(float dt) {
    // Paused (a dialog's pause or the background), the scene is not updated at all, so the
    // lives only count down while the level is being played.
    if (gameData_) {
        heartTicker_.update(dt, *gameData_);
    }
}

void GamePlayScene::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    switch (key) {
        case engine::KeyCode::Back:
        case engine::KeyCode::Backspace:
            toggleBackKey(event);
            break;
        case engine::KeyCode::Digit0:
            level_->forceWin = true;
            break;
        case engine::KeyCode::Digit1:
            // The bar counts its shown moves down with each move it is told of.
            while (targetBar_->getShownMoves() > 0) {
                targetBar_->notifyDecreaseMove();
            }
            level_->movesLeft = 0;
            break;
        case engine::KeyCode::Digit2:
            level_->forceEnd = true;
            break;
        default:
            break;
    }
}

// ----- what the board asks of its host

void GamePlayScene::setBoosterBarEnabled(bool enabled) {
    if (boosterBar_) {
        boosterBar_->setEnabled(enabled);
    }
}

void GamePlayScene::stopBoosterBar() {
    if (boosterBar_) {
        boosterBar_->stopBoosters();
    }
}

BoosterType GamePlayScene::armedBooster() const {
    return boosterBar_ ? boosterBar_->getSelected() : BoosterType::None;
}

void GamePlayScene::boosterUsed() {
    if (boosterBar_) {
        boosterBar_->boosterUsed();
    }
}

CandyAndTargetID GamePlayScene::firstTargetId() const {
    if (!level_ || level_->targetCount < 1) {
        return CandyAndTargetID::None;
    }
    return toCandyId(level_->targets[0].id);
}

void GamePlayScene::openBuyLivesDialog(Popup*, Level* level) {
    BuyLivesDialog* dialog = BuyLivesDialog::create();
    if (!dialog) {
        return;
    }
    dialog->setLevelToOpen(level);
    dialog->show(this, kDialogZ, nullptr, false);
}

void GamePlayScene::prepareCurrentBoard() {
    if (Board* board = getCurrentBoard()) {
        board->prepareBoard();
    }
}
