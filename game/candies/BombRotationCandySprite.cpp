#include "game/candies/BombRotationCandySprite.h"

#include <algorithm>
#include <string>

BombRotationCandySprite* BombRotationCandySprite::create() {
    auto* piece = new BombRotationCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void BombRotationCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showLayoutLook("Effect/bomb_init_rotate.csb");
    showLights();
}

void BombRotationCandySprite::setCharge(std::int32_t value) {
    charge = std::clamp(value, 0, kFullCharge);
    showLights();
}

void BombRotationCandySprite::showLights() {
    engine::Node* root = lookLayout();
    if (!root) {
        return;
    }
    for (std::int32_t n = 1; n <= kFullCharge; ++n) {
        if (engine::Node* light = root->findChildByName("led_" + std::to_string(n))) {
            light->setVisible(n <= charge);
        }
    }
}
