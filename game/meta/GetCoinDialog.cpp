#include "game/meta/GetCoinDialog.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/ListView.h"
#include "engine/content/Panel.h"
#include "engine/content/Timeline.h"
#include "engine/content/Widget.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "game/base/EffectNode.h"
#include "game/base/ParabolicSpline1To.h"
#include "game/base/SoundManager.h"
#include "game/candies/SpawnManager.h"
#include "game/host/GGBridge.h"
#include "game/meta/GiftGainDialog.h"
#include "game/meta/ShopScreens.h"
#include "game/progress/GameData.h"
#include "game/progress/GoldPackTable.h"
#include "game/progress/PackGrant.h"

GetCoinDialog* GetCoinDialog::_instance = nullptr;

namespace {

constexpr engine::Vec2 kFlightStart{360, 640};
constexpr float kFlightSeconds = 0.5f;
constexpr float kFlightDip = 50;
constexpr float kFirstCoinDelay = 0.2f;
constexpr float kCoinInterval = 0.1f;
constexpr int kCoinZOrder = 10;
constexpr float kGlowScale = 3;
constexpr float kGlowSeconds = 1.0f;
constexpr float kGiftFadeSeconds = 1.5f;

void setText(engine::Node* parent, std::string_view name, const std::string& text) {
    if (auto* label = parent ? parent->findChildByName<engine::Label>(name) : nullptr) {
        label->setString(text);
    }
}

std::string formatPrice(float price) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", price);
    return text;
}

// An effect of the pool, owned by `parent` from now on: it goes away with its node instead
// of returning to the pool, so a shop closed mid-flight leaves nothing behind.
EffectNode* adoptEffect(int kind, engine::Node* parent, int zOrder) {
    EffectNode* effect = SpawnManager::getInstance()->spawnEffect(kind);
    if (!effect || !parent) {
        return effect;
    }
    parent->addChild(effect, zOrder);
    effect->release();  // the reference handed out by the pool; the parent keeps one
    return effect;
}

}  // namespace

GetCoinDialog::GetCoinDialog() {
    initWithMask(true, kMaskColor);
    _instance = this;
    GGBridge::setPurchaseReceiver([this](int row) { onPayFinish(row); });
    GGBridge::setPurchaseCancelReceiver([this](int row) { purchaseCancelled(row); });
    Layout layout = attachLayout(kLayoutFile);
    engine::Timeline* timeline = engine::loadTimeline(kLayoutFile);
    layout.root->runAction(timeline);
    timeline->playFrom(0, true);
    _ui = layout.ui;
    _itemList = _ui ? _ui->findChildByName<engine::ListView>("svItemList") : nullptr;
    if (_itemList) {
        _itemList->setItemsMargin(kItemMargin);
    }
    for (int row = 0; row < GoldPackTable::rowCount(); ++row) {
        addItem(row);
    }
    _closeButton = wrapButton(_ui, "btn_close", [this] { close(true, nullptr); });
    _onCloseCallback = [] { SoundManager::playEffectSound(kClickSound); };
    if (engine::Node* total = _ui ? _ui->getChildByName("node_totalGold") : nullptr) {
        _goldLabel = total->getChildByName<engine::Label>("lbl_totalGold");
    }
    updateGold();
}

GetCoinDialog::~GetCoinDialog() {
    if (_instance == this) {
        _instance = nullptr;
        GGBridge::setPurchaseReceiver({});
        GGBridge::setPurchaseCancelReceiver({});
    }
}

void GetCoinDialog::addItem(int row) {
    const GoldPack& pack = *GoldPackTable::pack(row);
    engine::Node* item = engine::loadLayout(pack.itemLayout);
    engine::Node* node = item->getChildByName("node");
    const engine::Size size = node ? node->getBoundingBox().size : engine::Size{};
    engine::Panel* widget = engine::Panel::create(size);
    item->setPosition(size.width / 2, size.height / 2);
    widget->addChild(item);

    setText(node, "txtCoin", std::to_string(pack.gold));
    if (engine::Node* hours = node ? node->getChildByName("imgInfiniteLifeTime") : nullptr) {
        hours->setVisible(pack.unlimitedLifeHours > 0);
        setText(hours, "txtInfiniteLifeTime", std::to_string(pack.unlimitedLifeHours) + "H");
    }
    auto* buy = node ? node->getChildByName<engine::Widget>("btn_buy") : nullptr;
    if (buy) {
        setText(buy, "txtprice", formatPrice(pack.price));
        buy->addClickEventListener([this, row](engine::Widget*) { this->buy(row); });
    }
    _buyButtons.push_back(buy);
    if (GoldPackTable::showsGifts(row) && node) {
        if (engine::Node* gifts = node->getChildByName("imgRewardGift")) {
            for (int i = 1; i <= 3; ++i) {
                setText(gifts->getChildByName("gift" + std::to_string(i)), "txtNum",
                        std::to_string(pack.giftCount));
            }
        }
    }
    if (_itemList) {
        _itemList->pushBackCustomItem(widget);
    }
}

void GetCoinDialog::buy(int row) {
    // A player who taps twice means one purchase; billing may answer late or never, and the
    // second tap of a double tap must not be charged as a second pack.
    if (isBuying()) {
        return;
    }
    _awaitedRow = row;  // first: a host may answer before the call returns
    _awaitedConfirmed = false;
    SoundManager::playEffectSound(kClickSound);
    GGBridge::buyProduct(GoldPackTable::pack(row)->productId);
}

void GetCoinDialog::purchaseAnswered(int row, float shownSeconds) {
    if (row != _awaitedRow || _awaitedConfirmed) {
        return;  // an older purchase, confirmed now: granted, but not the one awaited
    }
    _awaitedConfirmed = true;
    // The answer often comes within frames of the tap, while the finger that tapped twice is
    // still on the button: the buttons stay off until the answer has been shown.
    runAction(engine::Sequence::create(engine::DelayTime::create(shownSeconds),
                                       engine::CallFunc::create([this] { _awaitedRow = -1; })));
}

void GetCoinDialog::purchaseCancelled(int row) {
    // Nothing arrives to be shown, so the player may try again (or another pack) at once. A
    // confirmed answer being shown keeps the buttons off: its coins are still to land.
    if (row == _awaitedRow && !_awaitedConfirmed) {
        _awaitedRow = -1;
    }
}

void GetCoinDialog::updateGold() {
    if (_goldLabel) {
        _goldLabel->setString(std::to_string(GameData::getInstance()->getTotalGold()));
    }
    ShopScreens::refreshMapHeader();
}

void GetCoinDialog::onPayFinish(int row) {
    // The host may confirm on its own thread, so nothing of the dialog is touched here: the
    // main thread finds the shop again when the work runs. It may be gone by then; the pack
    // is granted anyway, its extras at once.
    engine::Director::getInstance()->runOnMainThread([row] {
        if (!GoldPackTable::pack(row)) {
            return;
        }
        const GrantLedger::Ticket extras = grantGoldPack(row);
        GetCoinDialog* shop = _instance;
        if (shop && shop->getParent() && !shop->isClosing()) {
            shop->purchaseAnswered(row, shop->coinPerformAction(row, extras));
        } else {
            GrantLedger::getInstance().settle(extras);  // no reward dialog will come
        }
        if (shop) {
            shop->updateGold();
        } else {
            ShopScreens::refreshMapHeader();
        }
    });
}

engine::Vec2 GetCoinDialog::goldLabelLeftEdge() const {
    if (!_goldLabel || !_goldLabel->getParent()) {
        return convertToNodeSpace(kFlightStart);
    }
    const float width = _goldLabel->getBoundingBox().size.width;
    const engine::Vec2 anchor = _goldLabel->getPosition();
    const engine::Vec2 world =
        _goldLabel->getParent()->convertToWorldSpace({anchor.x - width, anchor.y});
    return convertToNodeSpace(world);
}

float GetCoinDialog::coinPerformAction(int row, GrantLedger::Ticket extras) {
    const engine::Vec2 start = convertToNodeSpace(kFlightStart);
    const engine::Vec2 end = goldLabelLeftEdge();
    engine::RefPtr<engine::FiniteTimeAction> flight = engine::EaseSineIn::create(
        ParabolicSpline1To::create(kFlightSeconds, start, end, start.y - kFlightDip));
    SoundManager::playEffectSound(kCoinSound);
    for (int i = 0; i < kFlyingCoins; ++i) {
        flyCoin(i, flight.get(), start);
    }
    _pendingGiftCount = 0;
    _pendingHours = 0;
    GrantLedger& ledger = GrantLedger::getInstance();
    if (!GoldPackTable::hasExtras(row) || !_ui) {
        ledger.settle(extras);  // nothing to show them with
        return kFirstCoinDelay + kCoinInterval * (kFlyingCoins - 1) + kFlightSeconds;
    }
    const GoldPack* pack = GoldPackTable::pack(row);
    const int gifts = pack->giftCount;
    const int hours = pack->unlimitedLifeHours;
    _undelivered.push_back(extras);
    auto* offer = engine::CallFunc::create(
        [this, gifts, hours, extras] { offerExtras(gifts, hours, extras); });
    _ui->runAction(engine::Sequence::create(engine::DelayTime::create(kGiftDelaySeconds), offer));
    return kGiftDelaySeconds;
}

void GetCoinDialog::offerExtras(int gifts, int hours, GrantLedger::Ticket extras) {
    std::erase(_undelivered, extras);
    if (!GrantLedger::getInstance().isOpen(extras)) {
        return;  // granted already: a reward dialog now would show what it cannot give
    }
    _pendingGiftCount = gifts;
    _pendingHours = hours;
    _pendingGrant = extras;
    showGiftGainDialog();
    // A reward dialog that could not be made hands out nothing: granted here.
    GrantLedger::getInstance().settle(std::exchange(_pendingGrant, GrantLedger::kNoTicket));
}

void GetCoinDialog::onExit() {
    Popup::onExit();
    // Extras whose reward dialog has not come up yet are granted as it would have.
    GrantLedger& ledger = GrantLedger::getInstance();
    while (!_undelivered.empty()) {
        const GrantLedger::Ticket extras = _undelivered.front();
        _undelivered.pop_front();
        if (ledger.settle(extras)) {
            ShopScreens::refreshBoosterBarOffMap();
        }
    }
}

void GetCoinDialog::flyCoin(int index, engine::FiniteTimeAction* flight, engine::Vec2 start) {
    EffectNode* coin = adoptEffect(kCoinEffect, this, kCoinZOrder);
    if (!coin) {
        return;  // no coin effect: this coin is skipped
    }
    coin->showEffect();
    coin->setPosition(start);
    coin->setVisible(false);
    auto* landed = engine::CallFunc::create([this, coin, index] {
        if (index == 0) {
            showAddGoldEffect();
        }
        coin->removeFromParentAndCleanup(true);
    });
    coin->runAction(engine::Sequence::create(
        engine::DelayTime::create(kFirstCoinDelay + kCoinInterval * index), engine::Show::create(),
        static_cast<engine::FiniteTimeAction*>(flight->clone()), landed));
}

void GetCoinDialog::showAddGoldEffect() {
    if (!_ui) {
        return;
    }
    const engine::Vec2 world = convertToWorldSpace(goldLabelLeftEdge());
    EffectNode* glow = adoptEffect(kGoldGlowEffect, _ui, 0);
    if (!glow) {
        return;
    }
    glow->setScale(kGlowScale);
    glow->setPosition(_ui->convertToNodeSpace(world));
    glow->showEffect();
    glow->runAction(engine::Sequence::create(engine::DelayTime::create(kGlowSeconds),
                                             engine::RemoveSelf::create(true)));
}

void GetCoinDialog::showGiftGainDialog() {
    const int gifts = _pendingGiftCount;
    const int hours = _pendingHours;
    if (gifts == 0 && hours == 0) {
        return;
    }
    GIFT_TYPE kind = GIFT_TYPE_INFINITE_HEART;
    if (gifts > 0) {
        kind = hours > 0 ? GIFT_TYPE_BOOSTERS_AND_HOURS : GIFT_TYPE_BOOSTERS;
    }
    SoundManager::playEffectSound(kGiftSound);
    GiftGainDialog* gift = GiftGainDialog::create();
    if (!gift) {
        return;
    }
    gift->initWithGiftType(kind, gifts, hours);
    if (_pendingGrant != GrantLedger::kNoTicket) {
        gift->adoptGrant(std::exchange(_pendingGrant, GrantLedger::kNoTicket));
    }
    gift->show(this, kDialogZOrder, engine::FadeTo::create(kGiftFadeSeconds, 255), false);
}

void GetCoinDialog::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    // While the close button takes no touches (an owner switched it off), neither does the
    // back key: the key goes on to whatever lies below.
    if (_closeButton && _closeButton->isTouchEnabled() && _closeButton->isVisible()) {
        Popup::onKeyReleased(key, event);
    }
}
