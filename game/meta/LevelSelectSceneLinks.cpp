// The level map's ways into the screens and dialogs that other parts of the game own: the
// play scene, the shop dialogs, the settings and rate dialogs and the host's pop-up window.
// Kept in one place so the map's own rules do not depend on how those are built.
#include "engine/core/IntervalActions.h"
#include "game/host/GGBridge.h"
#include "game/meta/BuyLivesDialog.h"
#include "game/meta/GetCoinDialog.h"
#include "game/meta/GiftGainDialog.h"
#include "game/meta/LevelSelectScene.h"
#include "game/meta/RateDailog.h"
#include "game/meta/SettingDialog.h"
#include "game/ui/ScalingButton.h"

namespace {

// The first gift levels hand out boosters; the later ones unlimited lives.
constexpr int kBoosterGiftLevels[] = {21, 61};
constexpr float kGiftFadeSeconds = 0.5f;

bool givesBoosters(int giftLevel) {
    for (int level : kBoosterGiftLevels) {
        if (level == giftLevel) {
            return true;
        }
    }
    return false;
}

}  // namespace

void LevelSelectScene::openSettingDialog() {
    if (SettingDialog* dialog = SettingDialog::create()) {
        dialog->show(this, kDialogZOrder, nullptr, false);
    }
}

void LevelSelectScene::openBuyLivesDialog(Popup* over, Level* level) {
    BuyLivesDialog* dialog = BuyLivesDialog::create();
    if (!dialog) {
        return;
    }
    dialog->setLevelToOpen(level);
    // From the header's button the dialog sits with the header; from a level tap, or over
    // another dialog, with the dialogs.
    const bool fromHeader = !over && !level;
    dialog->show(over ? static_cast<engine::Node*>(over) : this,
                 fromHeader ? kHeaderZOrder : kDialogZOrder, nullptr, false);
}

void LevelSelectScene::openGetCoinDialog() {
    GetCoinDialog* dialog = GetCoinDialog::create();
    if (!dialog) {
        return;
    }
    // The shop shows the gold at the top of the screen where these two buttons sit.
    setHeaderShopButtonsVisible(false);
    Popup::Callback click = dialog->_onCloseCallback;
    dialog->_onCloseCallback = [this, click] {
        if (click) {
            click();
        }
        setHeaderShopButtonsVisible(true);
    };
    dialog->show(this, kDialogZOrder, nullptr, false);
}

void LevelSelectScene::setHeaderShopButtonsVisible(bool visible) {
    if (heartButton_) {
        heartButton_->setVisible(visible);
    }
    if (coinButton_) {
        coinButton_->setVisible(visible);
    }
}

void LevelSelectScene::openGiftGainDialog(int giftLevel) {
    GiftGainDialog* dialog = GiftGainDialog::create();
    if (!dialog) {
        return;
    }
    if (givesBoosters(giftLevel)) {
        dialog->initWithGiftType(GIFT_TYPE_BOOSTERS, 1, 0);
    } else {
        dialog->initWithGiftType(GIFT_TYPE_INFINITE_HEART, 0, 1);
    }
    dialog->show(this, kDialogZOrder, engine::FadeTo::create(kGiftFadeSeconds, 255), false);
}

bool LevelSelectScene::openRateDialog() {
    RateDailog* dialog = RateDailog::create();
    if (!dialog) {
        return false;
    }
    dialog->show(this, kDialogZOrder, nullptr, false);
    return true;
}

void LevelSelectScene::showHostPopWindow() {
    GGBridge::showPopWindow();
}

void LevelSelectScene::setPlaySceneFactory(std::function<engine::Scene*()> factory) {
    playSceneFactory() = std::move(factory);
}

std::function<engine::Scene*()>& LevelSelectScene::playSceneFactory() {
    static std::function<engine::Scene*()> factory;
    return factory;
}

engine::Scene* LevelSelectScene::makePlayScene() {
    const std::function<engine::Scene*()>& factory = playSceneFactory();
    return factory ? factory() : nullptr;
}
