#include "game/candies/BlockCandySprite.h"

#include <string>

BlockCandySprite* BlockCandySprite::create() {
    auto* piece = new BlockCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void BlockCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    // The layout is built once; a lower value only hides layers.
    if (!lookLayout()) {
        engine::Node* root = showLayoutLook("Effect/candy_init_normalBlock.csb");
        for (int i = 0; i < kLayerCount; ++i) {
            layerNodes[i] = root->findChildByName(std::to_string(i));
        }
    }
    showLayers();
}

void BlockCandySprite::showLayers() {
    const int visible = idValue(type) - 91;
    for (int i = 0; i < kLayerCount; ++i) {
        if (layerNodes[i]) {
            layerNodes[i]->setVisible(i < visible);
        }
    }
}
