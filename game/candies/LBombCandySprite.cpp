#include "game/candies/LBombCandySprite.h"

#include "game/candies/PieceImages.h"

LBombCandySprite* LBombCandySprite::create() {
    auto* piece = new LBombCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void LBombCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showLayoutLook("Effect/candy_init_t_bomb_back.csb", lBombColorImage(idValue(type) % 10));
}
