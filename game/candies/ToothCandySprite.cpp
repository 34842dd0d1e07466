#include "game/candies/ToothCandySprite.h"

ToothCandySprite* ToothCandySprite::create() {
    auto* piece = new ToothCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}
