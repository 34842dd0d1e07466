#include "game/candies/KeyCandySprite.h"

KeyCandySprite* KeyCandySprite::create() {
    auto* piece = new KeyCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}
