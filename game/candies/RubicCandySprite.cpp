#include "game/candies/RubicCandySprite.h"

RubicCandySprite* RubicCandySprite::create() {
    auto* piece = new RubicCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void RubicCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showLayoutLook("Effect/candy_init_six.csb");
}
