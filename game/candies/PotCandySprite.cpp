#include "game/candies/PotCandySprite.h"

PotCandySprite* PotCandySprite::create() {
    auto* piece = new PotCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}
