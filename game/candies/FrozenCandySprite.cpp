#include "game/candies/FrozenCandySprite.h"

FrozenCandySprite* FrozenCandySprite::create() {
    auto* piece = new FrozenCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}
