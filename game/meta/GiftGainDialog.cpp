/*
 * Builds the reward dialog from its layout, reveals the panels that fit one kind of gift and hands
 * the gift out through GameData. The constructor binds the nodes and leaves all panels hidden;
 * initWithGiftType then stores kind, count and hours and shows the matching panels. Confirming
 * closes the dialog, and the close callback runs getGift, which reads the stored values. So
 * initWithGiftType has to come before the confirmation: the initial kind 0 matches no case and
 * grants nothing.
 */
#include "game/meta/GiftGainDialog.h"

#include <string>

#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Timeline.h"
#include "engine/core/Actions.h"
#include "game/base/SoundManager.h"
#include "game/meta/ShopScreens.h"
#include "game/progress/GameData.h"

namespace {

// "%d Hours!", in the singular for one hour (the map's gift level gives exactly one).
std::string hoursText(int hours) {
    return std::to_string(hours) + (hours == 1 ? " Hour!" : " Hours!");
}

}  // namespace

GiftGainDialog::GiftGainDialog() {
    initWithMask(true, kMaskColor);
    _closeOnBack = false;  // a reward is taken with the button, never dismissed by accident
    Layout layout = attachLayout(kLayoutFile);
    engine::Timeline* timeline = engine::loadTimeline(kLayoutFile);
    layout.root->runAction(timeline);
    timeline->playFrom(0, true);
    SoundManager::playEffectSound(kOpenSound);

    engine::Node* root = layout.root;
    // The tap grants nothing itself: it starts the half-second fade to opacity 0, and the gift
    // comes from the close callback set below.
    _okButton = wrapButton(root, "btn_ok", [this] {
        SoundManager::playEffectSound(kClickSound);
        close(true, engine::FadeTo::create(kConfirmFadeSeconds, 0));
    });
    _onCloseCallback = [this] { getGift(); };
    _boosterNode = root->findChildByName("node_booster");
    _fillHeartNode = root->findChildByName("node_fill_heart");
    _infiniteHeartNode = root->findChildByName("node_infinite_heart");
    // Without this panel the time label stays null, and initWithGiftType skips its text.
    if (_infiniteHeartNode) {
        _infiniteHeartTime = _infiniteHeartNode->findChildByName<engine::Label>("txt_infHeartTime");
    }
    _shopInfiniteHeartNode = root->findChildByName("node_shop_infHeart");
    hideNodes();
}

GiftGainDialog::~GiftGainDialog() = default;

void GiftGainDialog::hideNodes() {
    for (engine::Node* node :
         {_boosterNode, _fillHeartNode, _infiniteHeartNode, _shopInfiniteHeartNode}) {
        if (node) {
            node->setVisible(false);
        }
    }
}

void GiftGainDialog::initWithGiftType(GIFT_TYPE kind, int count, int hours) {
    _kind = kind;
    _count = count;
    _hours = hours;
    // Panels left visible by an earlier call must not show beside those of the new kind.
    hideNodes();
    // The counts are written whatever the kind is; they can be seen only in the two booster cases,
    // which show the parent panel.
    if (_boosterNode) {
        // One count per booster type: all four are granted.
        for (int i = 1; i <= 4; ++i) {
            engine::Node* node = _boosterNode->getChildByName("node" + std::to_string(i));
            if (auto* label = node ? node->findChildByName<engine::Label>("txtreward") : nullptr) {
                label->setString(std::to_string(count));
            }
        }
    }
    auto show = [](engine::Node* node) {
        if (node) {
            node->setVisible(true);
        }
    };
    switch (kind) {
        case GIFT_TYPE_BOOSTERS:
            show(_boosterNode);
            break;
        case GIFT_TYPE_BOOSTERS_AND_HOURS:
            show(_boosterNode);
            show(_infiniteHeartNode);
            if (_infiniteHeartTime) {
                _infiniteHeartTime->setString(hoursText(hours));
            }
            // Beside the boosters, the hours panel moves to the place of the shop panel, which
            // stays hidden and only lends its position.
            if (_infiniteHeartNode && _shopInfiniteHeartNode) {
                _infiniteHeartNode->setPosition(_shopInfiniteHeartNode->getPosition());
            }
            break;
        case GIFT_TYPE_FILL_HEART:
            show(_fillHeartNode);
            break;
        case GIFT_TYPE_INFINITE_HEART:
            show(_infiniteHeartNode);
            if (_infiniteHeartTime) {
                _infiniteHeartTime->setString(hoursText(hours));
            }
            break;
        // One life borrows the refill panel and overwrites its number; a full refill keeps the
        // text of the layout.
        case GIFT_TYPE_ONE_LIFE:
            show(_fillHeartNode);
            if (auto* lives = _fillHeartNode
                                  ? _fillHeartNode->findChildByName<engine::Label>("txtLifeNum")
                                  : nullptr) {
                lives->setString("x 1");
            }
            break;
    }
}

void GiftGainDialog::onBeforeShow() {
    setPosition(0, 0);
    setOpacity(0);
}

// Nothing records that the gift was given, so a second call grants it again: call it once per
// dialog.
void GiftGainDialog::getGift() {
    GameData* data = GameData::getInstance();
    switch (_kind) {
        case GIFT_TYPE_BOOSTERS:
            addRewardGift(_count);
            break;
        case GIFT_TYPE_BOOSTERS_AND_HOURS:
            addRewardGift(_count);
            data->buyInfiniteHeart(_hours);
            break;
        case GIFT_TYPE_FILL_HEART:
            data->fillHeart();
            break;
        case GIFT_TYPE_INFINITE_HEART:
            data->buyInfiniteHeart(_hours);
            break;
        case GIFT_TYPE_ONE_LIFE:
            data->increaseHeart(false);
            break;
    }
}

// The count goes to each type, not shared among them: a count of 3 adds twelve boosters in total.
void GiftGainDialog::addRewardGift(int count) {
    GameData* data = GameData::getInstance();
    for (BoosterType type :
         {BoosterType::Fly, BoosterType::HV, BoosterType::Rubic, BoosterType::Bomb}) {
        data->addBooster(type, count);
    }
    // The booster bar belongs to the play scene, so there is nothing to redraw while the map is
    // active.
    if (!ShopScreens::isMapActive()) {
        ShopScreens::refreshBoosterBar();
    }
}
