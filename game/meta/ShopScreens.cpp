#include "game/meta/ShopScreens.h"

#include "game/meta/LevelDialogHost.h"
#include "game/meta/LevelSelectScene.h"
#include "game/progress/GameData.h"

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
    if (const auto& show = GameData::boosterStockScreen().showStock) {
        show(type);
    }
}

void ShopScreens::refreshBoosterBar() {
    if (const auto& refresh = GameData::boosterStockScreen().refresh) {
        refresh();
    }
}

void ShopScreens::enableBoosterBar() {
    if (const auto& enable = GameData::boosterStockScreen().enable) {
        enable();
    }
}
