#include "game/meta/ShopScreens.h"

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

void ShopScreens::addBoostersOnBar(BoosterType, int) {}

void ShopScreens::refreshBoosterBar() {}

void ShopScreens::enableBoosterBar() {}
