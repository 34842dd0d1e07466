#pragma once

#include "game/base/BoosterType.h"

// What the shop dialogs change on the screens around them after a purchase: the level map's
// header (gold, stars, lives) and the play scene's booster bar. A screen that does not exist
// has nothing to show: it reads the progress store when it is built.
class ShopScreens {
public:
    ShopScreens() = delete;

    static void refreshMapHeader();
    // Whether the level map is the screen being shown.
    static bool isMapActive();
    // The booster bar's node of `type` shows the stock after a purchase.
    static void showBoosterStock(BoosterType type);
    // Every node of the booster bar shows the stock again.
    static void refreshBoosterBar();
    // The booster bar takes touches again after a booster dialog.
    static void enableBoosterBar();
};
