/*
 * Sells a fixed pack of one booster type for gold. The constructor wires the layout's buttons and
 * labels, and initWithType then picks the type, which decides the picture, text and price shown
 * and what DoBuy charges. Gold and stock live in GameData; the dialog keeps only the type. Parts
 * missing from the layout are skipped when texts are set.
 */
#include "game/meta/BoosterBuyDialog.h"

#include <string>

#include "engine/content/Label.h"
#include "engine/content/Sprite.h"
#include "game/base/SoundManager.h"
#include "game/meta/GetCoinDialog.h"
#include "game/meta/ShopScreens.h"
#include "game/progress/GameData.h"

const std::array<const char*, 5> BoosterBuyDialog::szBoosterSprteNames = {
    "",
    "image/plist/game_ui/buy_butterfly.png",
    "image/plist/game_ui/buy_line.png",
    "image/plist/game_ui/buy_lamp.png",
    // The bomb's picture has an empty name in the interface sheet.
    "image/plist/game_ui/.png",
};

const std::array<const char*, 5> BoosterBuyDialog::szBoosterExplainText = {
    "",
    "The Fly can remove any\n obstacle.",
    "The Cross will remove the\n gems on the line you choose.",
    "The booster will remove all\n the gems of the color\n you chosen from the field.",
    "The Bomb will remove neighbor\n blocks.",
};

BoosterBuyDialog::BoosterBuyDialog() {
    initWithMask(true, kMaskColor);
    Layout layout = attachLayout(kLayoutFile);
    engine::Node* ui = layout.ui;
    _closeButton = wrapButton(ui, "btn_close", [this] { close(true, nullptr); });
    _onCloseCallback = [] {
        SoundManager::playEffectSound(kClickSound);
        ShopScreens::enableBoosterBar();
    };
    if (engine::Node* buy = ui ? ui->findChildByName("btn_buy") : nullptr) {
        _priceLabel = buy->findChildByName<engine::Label>("lbl_price");
    }
    _buyButton = wrapButton(ui, "btn_buy", [this] {
        SoundManager::playEffectSound(kClickSound);
        DoBuy();
    });
    if (ui) {
        _goldLabel = ui->findChildByName<engine::Label>("lbl_totalGold");
        _explainPicture = ui->findChildByName<engine::Sprite>("pic_explain");
        _explainLabel = ui->findChildByName<engine::Label>("lbl_explain");
    }
    updateGold();
}

BoosterBuyDialog::~BoosterBuyDialog() = default;

// The check comes before the lookup, so a type outside the stocked ones never indexes the price
// table; it answers 0 instead.
int BoosterBuyDialog::priceOf(BoosterType type) {
    return isStockedBooster(type) ? kBoosterPrices[static_cast<int>(type)] : 0;
}

void BoosterBuyDialog::initWithType(BoosterType type) {
    if (!isStockedBooster(type)) {
        return;  // not a booster that can be bought: the dialog keeps its type
    }
    _type = type;
    const int index = static_cast<int>(type);
    if (_explainPicture) {
        _explainPicture->setSpriteFrame(szBoosterSprteNames[index]);
    }
    if (_priceLabel) {
        // The Cross at index 2 shows "100 Buy".
        _priceLabel->setString(std::to_string(priceOf(type)) + " Buy");
    }
    if (_explainLabel) {
        _explainLabel->setString(szBoosterExplainText[index]);
    }
}

void BoosterBuyDialog::updateGold() {
    if (_goldLabel) {
        _goldLabel->setString(std::to_string(GameData::getInstance()->getTotalGold()));
    }
}

void BoosterBuyDialog::DoBuy() {
    GameData* data = GameData::getInstance();
    const int price = priceOf(_type);
    // Gold equal to the price is enough: 100 gold buys a pack for 100 and leaves 0. When it falls
    // short this dialog stays open under the shop, so the player can try again.
    if (data->getTotalGold() < price) {
        openCoinShop();
        return;
    }
    data->setTotalGold(data->getTotalGold() - price);
    data->addBooster(_type, kBoostersPerPurchase);
    ShopScreens::showBoosterStock(_type);
    close(false, nullptr);
    ShopScreens::enableBoosterBar();
}

void BoosterBuyDialog::openCoinShop() {
    GetCoinDialog* shop = GetCoinDialog::create();
    if (!shop) {
        return;
    }
    shop->show(this, kDialogZOrder, nullptr, false);
    if (shop->_closeButton) {
        // Replaces whatever action the shop's close button had.
        shop->_closeButton->_callback = [shop] {
            SoundManager::playEffectSound(kClickSound);
            shop->close(true, nullptr);
        };
    }
    // The gold may have changed in the shop, so the label is read anew. The callback holds a plain
    // `this`: this dialog must still exist when the shop closes.
    shop->_onCloseCallback = [this] {
        SoundManager::playEffectSound(kClickSound);
        updateGold();
    };
}
