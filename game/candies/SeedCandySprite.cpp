#include "game/candies/SeedCandySprite.h"

SeedCandySprite* SeedCandySprite::create() {
    auto* piece = new SeedCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}
