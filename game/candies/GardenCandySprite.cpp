#include "game/candies/GardenCandySprite.h"

GardenCandySprite* GardenCandySprite::create() {
    auto* piece = new GardenCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}
