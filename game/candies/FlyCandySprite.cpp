#include "game/candies/FlyCandySprite.h"

#include "game/candies/PieceImages.h"

FlyCandySprite* FlyCandySprite::create() {
    auto* piece = new FlyCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void FlyCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showLayoutLook("Effect/candy_init_fly_back.csb", flyColorImage(idValue(type) % 10));
}
