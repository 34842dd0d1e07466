#include "game/candies/MarkCandySprite.h"

MarkCandySprite* MarkCandySprite::create() {
    auto* piece = new MarkCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}
