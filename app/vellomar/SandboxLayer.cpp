/*
 * Hosts one board on a bare layer and shows how its level ends. Creation builds the background,
 * the target bar and the board; entering the scene starts the music and prepares the board. The
 * board reports the end through its host pointer, and each report becomes a banner text that
 * endText() also exposes. A status line, kept current by a scheduled refresh, steps in when the
 * target bar has no move label.
 */
#include "app/vellomar/SandboxLayer.h"

#include "engine/content/Label.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/base/GameState.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/flow/TargetBar.h"

namespace vellomar::app {

namespace {

constexpr const char* kFont = "Font/BPreplay.ttf";
constexpr engine::Color4B kBackground{46, 32, 78, 255};
constexpr engine::Color4B kOutline{40, 20, 10, 255};
constexpr engine::Color4B kBannerShade{0, 0, 0, 150};
constexpr float kStatusY = 1220.0f;
constexpr float kStatusSize = 40.0f;
constexpr float kBannerSize = 72.0f;
constexpr float kBannerStrip = 150.0f;
// The layers stack from this value: the target bar one below it, the status line and the banner's
// strip on it, the banner's text one above.
constexpr int kBannerZ = 100;

}  // namespace

engine::Scene* SandboxLayer::createScene(Level* level) {
    SandboxLayer* layer = create(level);
    if (layer == nullptr) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

// A layer that fails is deleted directly because autorelease has not been called yet; only a
// complete layer is handed to the pool. Callers therefore get a finished layer with a board, or
// null.
SandboxLayer* SandboxLayer::create(Level* level) {
    auto* layer = new SandboxLayer(level);
    if (!layer->init() || !layer->initWithLevel()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

SandboxLayer::SandboxLayer(Level* level) : level_(level) {}

bool SandboxLayer::initWithLevel() {
    if (level_ == nullptr) {
        return false;
    }
    // A new attempt: whatever an earlier level left in the play flags does not hold here.
    GameState::clearPlayFlags();
    addChild(engine::LayerColor::create(kBackground), -1);
    // The play scene's head-up display: the targets, moves, score and stars of the level.
    // The pieces add their points to it and the board counts the swaps on it.
    targetBar_ = TargetBar::create();
    addChild(targetBar_, kBannerZ - 1);
    board_ = Board::create();
    // The 0 picks the level's first board. Returning false here makes create() delete the
    // half-built layer.
    if (!board_->initWithLevel(level_, 0)) {
        return false;
    }
    // Without this pointer the board could not reach the show...Dlg methods below.
    board_->host = this;
    targetBar_->initWithLevel(level_);
    targetBar_->setBoard(board_);
    board_->content->setPosition(Board::kContentX, Board::kContentY + kBannerHeight);
    addChild(board_);
    // Without the bar's layout (an asset missing) a plain line says the same.
    if (targetBar_->getMoveLabel() == nullptr) {
        addStatusLine();
    }
    setKeyboardEnabled(true);
    return true;
}

void SandboxLayer::addStatusLine() {
    status_ = engine::Label::createWithTTF("", kFont, kStatusSize, engine::TextAlign::Center);
    status_->enableOutline(kOutline, 3);
    status_->setName("status");
    status_->setPosition(360, kStatusY);
    addChild(status_, kBannerZ);
    // Fills the empty label at once, so it does not wait for the first scheduled refresh.
    refreshStatus(0);
    schedule([this](float dt) { refreshStatus(dt); }, "status");
}

void SandboxLayer::refreshStatus(float) {
    // movesLeft is clamped for display only: -1 is shown as 0 and the level keeps its own value.
    const std::string text = "Level " + std::to_string(level_->levelNumber) + "   Moves " +
                             std::to_string(std::max(level_->movesLeft, 0)) + "   Score " +
                             std::to_string(level_->score);
    // The label is touched only when the text changes. shownStatus_ starts empty, so the first
    // call does set it.
    if (text != shownStatus_) {
        shownStatus_ = text;
        status_->setString(text);
    }
}

void SandboxLayer::onEnter() {
    engine::Layer::onEnter();
    SoundManager::playBgMusic(SoundManager::kMusicLevel);
    // board_ cannot be null here, since create() gives out no layer whose board failed.
    board_->prepareBoard();
}

void SandboxLayer::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::Back || key == engine::KeyCode::Backspace) {
        engine::Director::getInstance()->end();
    }
}

// This and the two callbacks after it only put up a banner: they open no dialog and change no
// scene.
void SandboxLayer::showWinDlg() {
    showBanner(kWinText);
}

void SandboxLayer::showOutOfMoveDlg() {
    showBanner(kOutOfMovesText);
}

void SandboxLayer::showLoseDlg() {
    showBanner(kLostText);
}

// May be called more than once: the first call builds the strip and the label, later ones replace
// the text, so strips do not pile up and darken the board.
void SandboxLayer::showBanner(const char* text) {
    endText_ = text;
    if (banner_ != nullptr) {
        banner_->setString(text);
        return;
    }
    // The same offset as the board's content, which keeps the banner on the board. The strip is
    // placed by its lower edge, 75 below this centre for a height of 150.
    const float centreY = Board::kContentY + kBannerHeight;
    engine::LayerColor* strip = engine::LayerColor::create(kBannerShade, 720, kBannerStrip);
    strip->setPosition(0, centreY - kBannerStrip / 2);
    addChild(strip, kBannerZ);
    banner_ = engine::Label::createWithTTF(text, kFont, kBannerSize, engine::TextAlign::Center);
    banner_->enableOutline(kOutline, 4);
    banner_->setName("banner");
    banner_->setPosition(360, centreY);
    addChild(banner_, kBannerZ + 1);
}

}  // namespace vellomar::app
