/*
 * Decides at construction whether a reward is on offer, then wires the rate button to onRate and
 * both refusing buttons to a plain close. onRate records the press in GameData before it opens the
 * store through GGBridge.
 */
#include "game/meta/RateDailog.h"

#include "engine/content/Widget.h"
#include "game/base/GameState.h"
#include "game/base/SoundManager.h"
#include "game/host/GGBridge.h"
#include "game/progress/GameData.h"

RateDailog::RateDailog() {
    initWithMask(false, kMaskColor);
    Layout layout = attachLayout(kLayoutFile);
    GameData* data = GameData::getInstance();
    // With a top level of 15 there is no offer; from 16 there is one until a rate press has been
    // recorded.
    _rewardOffered = data->topLevel >= kFirstRewardedLevel && !data->isRateClickOk();
    if (!layout.ui) {
        return;
    }
    _rewardNode = layout.ui->findChildByName<engine::Node>("rewardNode");
    if (_rewardNode) {
        _rewardNode->setVisible(_rewardOffered);
    }
    _rateButton = layout.ui->findChildByName<engine::Widget>("btn_rate");
    if (_rateButton) {
        _rateButton->addClickEventListener([this](engine::Widget*) { onRate(); });
    }
    _closeButton = bindClose(layout.ui, "btn_close");
    _noButton = bindClose(layout.ui, "btn_no");
}

// Returns null when the layout has no such widget, so the stored button pointers may be null.
engine::Widget* RateDailog::bindClose(engine::Node* ui, const char* name) {
    auto* widget = ui->findChildByName<engine::Widget>(name);
    if (widget) {
        widget->addClickEventListener([this](engine::Widget*) {
            SoundManager::playEffectSound(kClickSound);
            close(false, nullptr);
        });
    }
    return widget;
}

// Closing first means a second tap during the close animation finds the dialog closing
// and pays nothing twice.
void RateDailog::onRate() {
    if (isClosing()) {
        return;
    }
    SoundManager::playEffectSound(kClickSound);
    GameData* data = GameData::getInstance();
    // This makes isRateClickOk() true, so the payment below must rely on the saved _rewardOffered;
    // working the offer out again here would always refuse it.
    data->clickRateOk();
    GGBridge::rateApp();
    close(false, nullptr);
    if (GameState::_isLevelScene && _rewardOffered) {
        data->setTotalGold(data->getTotalGold() + kRewardGold);
    }
}
