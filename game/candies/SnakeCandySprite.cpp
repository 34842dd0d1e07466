#include "game/candies/SnakeCandySprite.h"

SnakeCandySprite* SnakeCandySprite::create() {
    auto* piece = new SnakeCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}
