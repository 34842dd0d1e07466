/*
 * Hands out an initialised, autoreleased chain piece; a caller keeping it must retain it.
 */
#include "game/candies/WiredCandySprite.h"

WiredCandySprite* WiredCandySprite::create() {
    auto* piece = new WiredCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}
