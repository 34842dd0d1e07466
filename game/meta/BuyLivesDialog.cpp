#include "game/meta/BuyLivesDialog.h"

#include "engine/content/Widget.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "game/base/SoundManager.h"
#include "game/host/GGBridge.h"
#include "game/meta/GetCoinDialog.h"
#include "game/meta/GiftGainDialog.h"
#include "game/meta/OpenLevelDialog.h"
#include "game/meta/ShopScreens.h"
#include "game/progress/GameData.h"

BuyLivesDialog* BuyLivesDialog::_instance = nullptr;

namespace {

// Shows a reward dialog where the lives dialog was, fading in after the lives dialog has
// gone up.
void showGift(GiftGainDialog* gift, engine::Node* parent) {
    gift->show(parent, Popup::kDialogZOrder,
               engine::FadeTo::create(BuyLivesDialog::kGiftFadeSeconds, 255), true);
}

}  // namespace

BuyLivesDialog::BuyLivesDialog() {
    initWithMask(true, kMaskColor);
    _instance = this;
    GGBridge::setLifeRewardReceiver([this] { onVideoPlusLife(); });
    Layout layout = attachLayout(kLayoutFile);
    engine::Node* ui = layout.ui;
    _closeButton = wrapButton(ui, "btn_close", dismissCallback(false));
    _infiniteButton = wrapButton(ui, "btn_buy_infinite", [this] { buyInfinite(); });
    // The refill offer is not sold here: its button only gives its place to the unlimited
    // lives, which move halfway towards it.
    _refillButton = wrapButton(ui, "btn_refill", nullptr);
    if (_refillButton) {
        _refillButton->setVisible(false);
        if (_infiniteButton) {
            const float y = (_infiniteButton->getPositionY() + _refillButton->getPositionY()) / 2;
            _infiniteButton->setPositionY(y);
        }
    }
    _videoButton = ui ? ui->findChildByName<engine::Widget>("btn_lifeplus1_video") : nullptr;
    if (_videoButton) {
        _videoButton->addClickEventListener(
            [](engine::Widget*) { GGBridge::showRewardVideoAds(GGBridge::kRewardLife); });
        const GameData* data = GameData::getInstance();
        const bool noLife = data->heartCount < 1 && data->infiniteHeartTime < 1;
        _videoButton->setVisible(noLife && GGBridge::hasRewardVideoAds());
    }
}

BuyLivesDialog::~BuyLivesDialog() {
    if (_instance == this) {
        _instance = nullptr;
        GGBridge::setLifeRewardReceiver({});
    }
}

void BuyLivesDialog::buyInfinite() {
    SoundManager::playEffectSound(kClickSound);
    if (GameData::getInstance()->getTotalGold() < kInfinitePrice) {
        if (GetCoinDialog* shop = GetCoinDialog::create()) {
            shop->show(this, kDialogZOrder, nullptr, false);
        }
        return;
    }
    GiftGainDialog* gift = GiftGainDialog::create();
    engine::Node* parent = getParent();
    if (!gift || !parent) {
        return;
    }
    gift->initWithGiftType(GIFT_TYPE_INFINITE_HEART, 0, kInfiniteHours);
    showGift(gift, parent);
    close(false, nullptr);
    Level* level = _levelToOpen;
    engine::RefPtr<engine::Node> map(parent);
    gift->_onCloseCallback = [gift, level, map] {
        gift->getGift();  // five hours of unlimited lives for the gold
        if (level && ShopScreens::isMapActive()) {
            if (OpenLevelDialog* open = OpenLevelDialog::createWithLevel(level)) {
                open->show(map.get(), kDialogZOrder, nullptr, false);
            }
        }
    };
}

void BuyLivesDialog::onVideoPlusLife() {
    // The host reports the reward on its own thread, so nothing of the dialog is touched
    // here: the main thread finds the open lives dialog again when the work runs.
    engine::Director::getInstance()->runOnMainThread([] {
        if (_instance) {
            _instance->showVideoLife();
        }
    });
}

void BuyLivesDialog::showVideoLife() {
    engine::Node* parent = getParent();
    if (!parent) {
        return;  // the dialog went away meanwhile: the reward has nowhere to go
    }
    GiftGainDialog* gift = GiftGainDialog::create();
    if (!gift) {
        return;
    }
    gift->initWithGiftType(GIFT_TYPE_ONE_LIFE, 0, 0);
    showGift(gift, parent);
    close(false, nullptr);
}
