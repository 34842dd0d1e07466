#include "game/meta/ShopScreens.h"

#include "game/flow/BoosterBar.h"
#include "game/flow/BoosterNode.h"
#include "game/flow/GameData.h"
#include "game/meta/LevelDialogHost.h"
#include "game/meta/LevelSelectScene.h"

void ShopScreens::refreshMapHeader() {
    // Only a map that exists is refreshed: a new one reads the store when it is built, and
    // building one here would load a whole screen nobody shows.
    if (LevelSelectScene::_instance) {
        LevelSelectScene::_instance->initChilds();
    }
}

bool ShopScreens::isMapActive() {
    LevelDialogHost* host = LevelDialogHost::get();
    return host && host->isMapActive();
}

void ShopScreens::showBoosterStock(BoosterType type) {
    BoosterBar* bar = BoosterBar::getInstance();
    BoosterNode* node = bar ? bar->getBoosterNode(type) : nullptr;
    if (!node) {
        return;
    }
    // The node takes the stock just written rather than adding the purchase to what it
    // showed: on a fresh store a grant counts from 3 while the bar shows 2, and the player
    // must see what they own.
    node->count = GameData::getInstance()->getBoosterCount(type);
    node->updateState();
}

void ShopScreens::refreshBoosterBar() {
    if (BoosterBar* bar = BoosterBar::getInstance()) {
        bar->refreshBoosters();
    }
}

void ShopScreens::refreshBoosterBarOffMap() {
    if (!isMapActive()) {
        refreshBoosterBar();
    }
}

void ShopScreens::enableBoosterBar() {
    if (BoosterBar* bar = BoosterBar::getInstance()) {
        bar->setEnabled(true);
    }
}
