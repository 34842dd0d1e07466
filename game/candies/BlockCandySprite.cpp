/*
 * Breaks a block down hit by hit, with the piece's type value as the only hit counter. explodeSelf
 * lowers the value through setType, which calls updateImage and so showLayers, and the last hit
 * goes to onDeath instead.
 */
#include "game/candies/BlockCandySprite.h"

#include <string>

#include "game/base/SoundManager.h"
#include "game/candies/ObstacleRules.h"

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
    // Kind 96 shows layers 0 to 4; after one hit it is 95, visible becomes 4 and layer "4"
    // disappears.
    const int visible = idValue(type) - 91;
    for (int i = 0; i < kLayerCount; ++i) {
        if (layerNodes[i]) {
            layerNodes[i]->setVisible(i < visible);
        }
    }
}

bool BlockCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID) {
    if (reason == ExplosionReason::ByCannon || idValue(type) == 92) {
        if (state == CandyState::Exploding) {
            return false;
        }
        // CandySprite::explode leaves the state of these kinds alone, so the block marks itself
        // here, and a second breaking hit returns false above.
        state = CandyState::Exploding;
        SoundManager::playEffectSound(obstacle::kStoneDestroySound);
        playExplosionAnimation(true);
        obstacle::addScore(board);
        onDeath();
        exploded = true;
        return true;
    }
    SoundManager::playEffectSound(obstacle::kStoneCracksSound);
    // The effect is chosen by the current type, so it must start before setType lowers it.
    playExplosionAnimation(true);
    setType(toCandyId(idValue(type) - 1));
    obstacle::addScore(board);
    return true;
}
