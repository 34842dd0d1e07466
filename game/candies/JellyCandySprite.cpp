#include "game/candies/JellyCandySprite.h"

JellyCandySprite* JellyCandySprite::create() {
    auto* piece = new JellyCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}
