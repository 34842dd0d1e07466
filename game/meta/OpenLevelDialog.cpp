/*
 * Builds the dialog shown before a level and carries out its play button. createWithLevel makes
 * the object and initWithLevel loads the layout, looks up the labels and picture, and has
 * fillTexts fill them from the level. A press on play goes through onClickPlay, which picks one of
 * three outcomes from the host's map state and the player's lives. The static _isOpened follows
 * the object's lifetime, not its visibility.
 */
#include "game/meta/OpenLevelDialog.h"

#include <new>
#include <string>

#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Sprite.h"
#include "engine/content/Timeline.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "game/base/GameState.h"
#include "game/base/SoundManager.h"
#include "game/board/Level.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"
#include "game/meta/LevelDialogHost.h"
#include "game/progress/GameData.h"
#include "game/ui/ScaledLayer.h"

// Indexed by level kind in step with mBackLabels: kind 1 takes level_32.png here and "Collect the
// Golds" there. Reorder both together. An entry left out still compiles and becomes a null
// pointer.
const std::array<const char*, OpenLevelDialog::kLevelKindCount> OpenLevelDialog::mBackNames = {
    "image/plist/game_ui/level_34.png", "image/plist/game_ui/level_32.png",
    "image/plist/game_ui/level_85.png", "image/plist/game_ui/level_81.png",
    "image/plist/game_ui/level_72.png",
};

const std::array<const char*, OpenLevelDialog::kLevelKindCount> OpenLevelDialog::mBackLabels = {
    "Match the Fish",  "Collect the Golds",      "Uncover the Treasure",
    "Collect the Key", "Collect the Drop Items",
};

bool OpenLevelDialog::_isOpened = false;

// The range is checked before the cast, since -1 as std::size_t would index far past the table.
const char* OpenLevelDialog::backNameFor(int kind) {
    return kind >= 0 && kind < kLevelKindCount ? mBackNames[static_cast<std::size_t>(kind)]
                                               : nullptr;
}

const char* OpenLevelDialog::backLabelFor(int kind) {
    return kind >= 0 && kind < kLevelKindCount ? mBackLabels[static_cast<std::size_t>(kind)]
                                               : nullptr;
}

OpenLevelDialog::OpenLevelDialog() {
    _isOpened = true;
}

// The flag is not a counter, so it is right only while one dialog exists at a time.
OpenLevelDialog::~OpenLevelDialog() {
    _isOpened = false;
}

// On failure release() drops the reference held since new, which also runs the destructor and
// resets _isOpened. On success autorelease() passes that reference on, so the caller must show or
// retain the dialog soon.
OpenLevelDialog* OpenLevelDialog::createWithLevel(Level* level) {
    auto* dialog = new (std::nothrow) OpenLevelDialog();
    if (!dialog) {
        return nullptr;
    }
    if (!dialog->initWithLevel(level)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool OpenLevelDialog::initWithLevel(Level* level) {
    initWithMask(true, kMaskColor);
    SoundManager::playEffectSound(kOpenSound);
    _level = level;

    engine::Node* root = engine::loadLayout(kLayoutFile);
    engine::Timeline* timeline = engine::loadTimeline(kLayoutFile);
    root->runAction(timeline);
    timeline->playFrom(0, true);
    pro::ScaledLayer::addRootChild(this, root);

    engine::Node* ui = root->getChildByName("ui");
    _playButton = wrapButton(ui, "btn_play", [this] { onClickPlay(this); });
    _closeButton = wrapButton(ui, "btn_close", [this] { close(false, nullptr); });
    if (ui) {
        _levelLabel = ui->getChildByName<engine::Label>("lbl_level");
        _descriptionLabel = ui->getChildByName<engine::Label>("lbl_description");
        _levelTypeImage = ui->getChildByName<engine::Sprite>("img_levelType");
    }
    // Comes last because it needs both _level and the pointers found above; those stay null when
    // the layout lacks "ui", and a null level keeps the layout's own texts.
    fillTexts();
    return true;
}

void OpenLevelDialog::fillTexts() {
    if (!_level) {
        return;
    }
    if (_levelLabel) {
        _levelLabel->setString("level " + std::to_string(_level->levelNumber));
    }
    // Level numbers start at 1 but the type lookup takes an index from 0, so level 1 asks for
    // index 0.
    const int kind = LevelManager::getInstance()->getLevelType(_level->levelNumber - 1);
    // A kind the tables do not know keeps the layout's own picture and line.
    if (const char* image = backNameFor(kind); image && _levelTypeImage) {
        _levelTypeImage->setSpriteFrame(image);
    }
    if (const char* text = backLabelFor(kind); text && _descriptionLabel) {
        _descriptionLabel->setString(text);
    }
}

void OpenLevelDialog::onClickPlay(engine::Ref*) {
    // A second tap while the dialog slides away would start the level twice.
    if (isClosing()) {
        return;
    }
    SoundManager::playEffectSound(kClickSound);
    // Done before createPlayScene, so the flags are already cleared when the new scene is built.
    GameState::clearPlayFlags();

    LevelDialogHost* host = LevelDialogHost::get();
    if (host && host->isMapActive()) {
        enterPlayScene(host->createPlayScene(), true);
        close(false, nullptr);
    } else if (GameData::getInstance()->canStartLevel()) {
        close(false, nullptr);
        enterPlayScene(host ? host->createPlayScene() : nullptr, false);
    } else if (host) {
        // The dialog is not closed on this path, so play can be pressed again afterwards.
        host->openBuyLivesDialog(this, _level);
    }
    // Must follow the isMapActive() test above; cleared earlier, a start from the map would take
    // the branch for a finished level.
    if (host) {
        host->setMapActive(false);
    }
    SpawnManager::getInstance()->rePreloadResources();
}

void OpenLevelDialog::enterPlayScene(engine::Scene* scene, bool push) {
    if (!scene) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* fade = engine::TransitionFade::create(kSceneFadeSeconds, scene);
    // A push keeps the current scene on the stack to return to, while a replace discards it.
    if (push) {
        director->pushScene(fade);
    } else {
        director->replaceScene(fade);
    }
}
