/*
 * Sets the whole dialog up in its constructor and registers it in _instance for others to find.
 * The buttons are only looked up here and do nothing until their actions are attached from
 * outside. The target icons come from the placement code shared with LevelTaskDialog.
 */
#include "game/meta/OutOfMoveDialog.h"

#include <string>

#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Timeline.h"
#include "engine/content/Widget.h"
#include "game/board/LevelManager.h"
#include "game/meta/LevelTaskDialog.h"

OutOfMoveDialog* OutOfMoveDialog::_instance = nullptr;

OutOfMoveDialog::OutOfMoveDialog() {
    initWithMask(true, kMaskColor);
    Layout layout = attachLayout(kLayoutFile);
    engine::Timeline* timeline = engine::loadTimeline(kLayoutFile);
    layout.root->runAction(timeline);
    timeline->playFrom(0, true);
    _instance = this;

    engine::Node* ui = layout.ui;
    _closeButton = wrapButton(ui, "btn_close", nullptr);
    // Without "ui" the two play-on pointers stay null and _targetNodes stays empty, yet the dialog
    // is already registered in _instance.
    if (!ui) {
        return;
    }
    _playOnButton = ui->getChildByName<engine::Widget>("btn_playon");
    if (_playOnButton) {
        if (auto* price = _playOnButton->findChildByName<engine::Label>("txtCoin")) {
            price->setString(std::to_string(kPlayOnPrice));
        }
    }
    _playOnMoveButton = ui->getChildByName<engine::Widget>("btn_playon_move");
    // The targets still to reach, placed as in the banner but always shown.
    _targetNodes = LevelTaskDialog::placeTargetNodes(LevelManager::getInstance()->getCurrentLevel(),
                                                     ui, ui->getChildByName("targetNode"),
                                                     LevelTaskDialog::Counts::Left);
}

OutOfMoveDialog::~OutOfMoveDialog() {
    // If a newer dialog was built before this one died, _instance points to the newer one and must
    // be left alone.
    if (_instance == this) {
        _instance = nullptr;
    }
}
