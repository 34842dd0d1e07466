// The level map's ways into the screens and dialogs that other parts of the game own: the
// play scene, the shop dialogs, the settings and rate dialogs and the host's pop-up window.
// Kept in one place so the map's own rules do not depend on how those are built.
#include "game/meta/LevelSelectScene.h"

void LevelSelectScene::openSettingDialog() {
    // The settings dialog is not part of the game yet; the button only clicks.
}

void LevelSelectScene::openBuyLivesDialog(Popup*, Level*) {
    // The lives dialog is not part of the game yet.
}

void LevelSelectScene::openGetCoinDialog() {
    // The coin shop is not part of the game yet.
}

void LevelSelectScene::openGiftGainDialog(int) {
    // The reward dialog is not part of the game yet; the chest is still marked as opened.
}

bool LevelSelectScene::openRateDialog() {
    return false;
}

void LevelSelectScene::showHostPopWindow() {}

engine::Scene* LevelSelectScene::makePlayScene() {
    return nullptr;
}
