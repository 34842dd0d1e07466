#include "game/candies/PawCandySprite.h"

#include "game/candies/PieceImages.h"

PawCandySprite* PawCandySprite::create() {
    auto* piece = new PawCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void PawCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showLayoutLook("Effect/candy_init_paw_back.csb", pawColorImage(idValue(type) % 10));
}
