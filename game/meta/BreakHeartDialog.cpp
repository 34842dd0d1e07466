/*
 * Shows the remaining lives as a row of hearts over a looping layout animation. Placeholders in
 * the layout are first swapped for heart nodes, then each heart gets its state from GameData's
 * count, which must already be lowered by the lost life.
 */
#include "game/meta/BreakHeartDialog.h"

#include <string>

#include "engine/content/LayoutLoader.h"
#include "engine/content/Timeline.h"
#include "game/base/SoundManager.h"
#include "game/progress/GameData.h"
#include "game/ui/HeartNode.h"

BreakHeartDialog::BreakHeartDialog() {
    initWithMask(true, kMaskColor);
    Layout layout = attachLayout(kLayoutFile);
    engine::Timeline* timeline = engine::loadTimeline(kLayoutFile);
    layout.root->runAction(timeline);
    timeline->playFrom(0, true);

    placeHearts(layout.ui);
    showLives(GameData::getInstance()->heartCount);

    _closeButton = wrapButton(layout.ui, "btn_close", [this] {
        GameData::getInstance()->saveHeartLogic();
        close(true, nullptr);
    });
    _onCloseCallback = [] { SoundManager::playEffectSound(kClickSound); };
    _okButton = wrapButton(layout.ui, "btn_ok", [this] {
        GameData::getInstance()->saveHeartLogic();
        SoundManager::playEffectSound(kClickSound);
        close(false, nullptr);
    });
}

void BreakHeartDialog::placeHearts(engine::Node* ui) {
    if (!ui) {
        return;
    }
    for (int i = 0; i < kHeartCount; ++i) {
        // The layout names its placeholders "1" to "5", one above the array index.
        engine::Node* placeholder = ui->getChildByName(std::to_string(i + 1));
        if (!placeholder) {
            continue;
        }
        HeartNode* heart = HeartNode::create();
        // Position and z-order are read before the placeholder is removed, which may destroy it.
        heart->setPosition(placeholder->getPosition());
        ui->addChild(heart, placeholder->getLocalZOrder());
        placeholder->removeFromParent();
        _hearts[static_cast<std::size_t>(i)] = heart;
    }
}

void BreakHeartDialog::showLives(int lives) {
    for (int i = 0; i < kHeartCount; ++i) {
        HeartNode* heart = _hearts[static_cast<std::size_t>(i)];
        if (!heart) {
            continue;
        }
        // With 3 lives hearts 0 to 2 are whole, 3 breaks and 4 is already broken. With 5 none
        // breaks.
        if (i < lives) {
            heart->showNormalState();
        } else if (i == lives) {
            heart->playBreakAnimation();
        } else {
            heart->showBreakState();
        }
    }
}
