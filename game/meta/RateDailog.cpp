#include "game/meta/RateDailog.h"

#include "engine/content/Widget.h"
#include "game/base/SoundManager.h"
#include "game/host/GGBridge.h"
#include "game/progress/GameData.h"

RateDailog::RateDailog() {
    initWithMask(false, kMaskColor);
    Layout layout = attachLayout(kLayoutFile);
    GameData* data = GameData::getInstance();
    _rewardOffered = data->topLevel >= kFirstRewardedLevel && !data->isRateClickOk();
    if (_rewardOffered) {
        _reward = GrantLedger::getInstance().open("rate reward", [] {
            GameData* progress = GameData::getInstance();
            progress->setTotalGold(progress->getTotalGold() + kRewardGold);
        });
    }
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

RateDailog::~RateDailog() {
    GrantLedger::getInstance().withdraw(_reward);  // closed without rating: the offer goes
}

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

// A second tap during the close animation finds the dialog closing and asks the host
// nothing twice. The badge's promise is kept whatever the run has seen: a player who comes
// back from a level (the usual way the map opens this dialog) is paid like one who has not.
void RateDailog::onRate() {
    if (isClosing()) {
        return;
    }
    SoundManager::playEffectSound(kClickSound);
    GameData* data = GameData::getInstance();
    data->clickRateOk();
    GGBridge::rateApp();
    close(false, nullptr);
    GrantLedger::getInstance().settle(_reward);
}
