// What the level map does for the player: taps on levels, the dialogs it opens, the marker
// that walks to a newly unlocked level, the gift chest and the automatic opening of the next
// level.
#include "engine/content/Timeline.h"
#include "engine/core/Actions.h"
#include "game/base/EffectNode.h"
#include "game/base/SoundManager.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"
#include "game/meta/BgSegment.h"
#include "game/meta/ExitGameDialog.h"
#include "game/meta/LevelButton.h"
#include "game/meta/LevelSelectScene.h"
#include "game/meta/MapDialog.h"
#include "game/meta/OpenLevelDialog.h"
#include "game/progress/GameData.h"
#include "game/progress/RatePrompt.h"

// The button's tag is passed on as the level number. The level is made current before the lives
// are checked, so the buy-lives dialog receives the level that was tapped. If the manager refuses
// the number, the tap ends without a sound or a dialog.
void LevelSelectScene::onSelectLevel(LevelButton* sender) {
    // An open start dialog holds the current level: making another one current would free
    // the level it shows and would play.
    if (!sender || OpenLevelDialog::_isOpened) {
        return;
    }
    LevelManager* levels = LevelManager::getInstance();
    if (!levels->setCurrentLevel(sender->getTag())) {
        return;
    }
    SoundManager::playEffectSound(kClickSound);
    if (!GameData::getInstance()->canStartLevel()) {
        openBuyLivesDialog(nullptr, levels->getCurrentLevel());
        return;
    }
    openStartDialog();
}

// Shows whatever level is current, so callers have to get a true result from setCurrentLevel
// first.
void LevelSelectScene::openStartDialog() {
    if (OpenLevelDialog* dialog =
            OpenLevelDialog::createWithLevel(LevelManager::getInstance()->getCurrentLevel())) {
        dialog->show(this, kDialogZOrder, nullptr, false);
    }
}

void LevelSelectScene::refreshGiftNode() {
    if (!giftNode_) {
        return;
    }
    const int top = GameData::getInstance()->topLevel;
    // Zero means there is no gift to show. A gift exactly kChestReach levels ahead still shows its
    // chest; one level further hides it.
    const int gift = GameData::getInstance()->getNearGiftLevelIndex(top);
    // A gift level past the last level of the catalogue could never be reached.
    if (gift == 0 || gift > top + kChestReach ||
        gift > LevelManager::getInstance()->getLevelCount()) {
        giftNode_->setVisible(false);
        return;
    }
    const engine::Vec2 p = levelPosition(gift);
    giftNode_->setPosition(p.x, p.y - kChestBelowButton);
    giftNode_->setVisible(true);
}

// ----- the marker after a win

void LevelSelectScene::animMoveMarkTopLevel() {
    const int top = GameData::getInstance()->topLevel;
    if (top <= 0) {
        return;
    }
    _topLevelSuccesed = false;
    if (!topMarker_) {
        afterWinEffect();
        return;
    }
    // Stopping the actions also drops a finishMarkerMove still pending from an earlier walk. The
    // new sequence brings its own, which is what turns scrolling back on.
    topMarker_->stopAllActions();
    // With top level 8 the marker walks from 7 to 8. With top level 1 it starts from level 0,
    // which getOffsetForLevel places at the end of a cycle just below the path.
    topMarker_->setPosition(levelPosition(top - 1));
    scrollView_->setTouchEnabled(false);
    topMarker_->runAction(
        engine::Sequence::create(engine::MoveTo::create(kMarkerMoveSeconds, levelPosition(top)),
                                 engine::CallFunc::create([this] { finishMarkerMove(); })));
}

void LevelSelectScene::finishMarkerMove() {
    scrollView_->setTouchEnabled(true);
    for (BgSegment* segment : segments_) {
        segment->refresh(true);
    }
    EffectNode* effect = SpawnManager::getInstance()->spawnEffect(kWinEffect);
    if (!effect) {
        afterWinEffect();
        return;
    }
    const engine::Vec2 p = levelPosition(GameData::getInstance()->topLevel);
    scrollView_->addChild(effect, 4);
    effect->release();  // the pool's reference; the scroll view keeps the effect now
    effect->setPosition(p.x, p.y - kEffectBelowButton);
    effect->showEffect();
    // The chain goes on from this callback, so neither the chest nor the next level opens before
    // kWinEffectSeconds have passed.
    effect->runAction(engine::Sequence::create(engine::DelayTime::create(kWinEffectSeconds),
                                               engine::CallFunc::create([this, effect] {
                                                   effect->removeFromParent();
                                                   afterWinEffect();
                                               })));
}

void LevelSelectScene::afterWinEffect() {
    GameData* data = GameData::getInstance();
    const int top = data->topLevel;
    if (topMarker_) {
        topMarker_->setPosition(levelPosition(top));
    }
    // The nearest gift equals the top level when the player has just reached a gift level. The
    // chest then takes the place of the automatic opening, and _autoOpenLevelIndex keeps its
    // value.
    if (data->getNearGiftLevelIndex(top) != top) {
        autoOpenLevel();
    } else {
        openGiftChest();
    }
}

void LevelSelectScene::autoOpenLevel() {
    // The index is cleared after the manager has accepted the level, so a refused number stays
    // stored.
    if (_autoOpenLevelIndex <= 0 ||
        !LevelManager::getInstance()->setCurrentLevel(_autoOpenLevelIndex)) {
        return;
    }
    _autoOpenLevelIndex = 0;
    mapActive_ = true;
    if (!OpenLevelDialog::_isOpened) {
        openStartDialog();
    }
}

void LevelSelectScene::openGiftChest() {
    // A layout without the chest animation still hands out the gift, just without the wait.
    if (!giftTimeline_ || !giftTimeline_->hasAnimation("open")) {
        giftOpened();
        return;
    }
    giftTimeline_->setAnimationEndCallback("open", [this] {
        giftTimeline_->clearAnimationEndCallbacks();
        giftOpened();
    });
    giftTimeline_->playAnimation("open", false);
}

void LevelSelectScene::giftOpened() {
    GameData* data = GameData::getInstance();
    const int gift = data->topLevel;
    // The gift is recorded before refreshGiftNode asks for the nearest one again. The number is
    // read once, so the record and the dialog agree: top level 21 leads openGiftGainDialog to
    // boosters, 22 would lead to unlimited lives.
    data->openGiftLevel(gift);
    refreshGiftNode();
    openGiftGainDialog(gift);
}

// ----- dialogs of the header and of other screens

void LevelSelectScene::showMapNavDialog() {
    SoundManager::playEffectSound(kMenuSound);
    if (MapDialog* dialog = MapDialog::getInstance()) {
        // The dialog is kept between visits, so its rows may show old stars and locks until they
        // are rebuilt here.
        dialog->refreshChapters();
        dialog->show(this, kDialogZOrder, nullptr, false);
    }
    if (mapButton_) {
        mapButton_->setTouchEnabled(true);
    }
}

void LevelSelectScene::showGetCoinDialog() {
    SoundManager::playEffectSound(kMenuSound);
    openGetCoinDialog();
}

void LevelSelectScene::applyRatePrompt() {
    GameData* data = GameData::getInstance();
    switch (decideRatePrompt(*data)) {
        case RatePromptAction::RateDialog:
            // The prompt is marked as shown only if the dialog could be created; otherwise the
            // mark is left unset.
            if (openRateDialog()) {
                markRatePromptShown(*data);
            }
            break;
        case RatePromptAction::HostPopup:
            showHostPopWindow();
            break;
        case RatePromptAction::None:
            break;
    }
}

// Gives null until a factory has been set through setPlaySceneFactory.
engine::Scene* LevelSelectScene::createPlayScene() {
    return makePlayScene();
}
