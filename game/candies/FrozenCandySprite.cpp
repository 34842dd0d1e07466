/*
 * Records on the board that frost broke this turn, whatever the base class then answers, and
 * leaves the explosion to it.
 */
#include "game/candies/FrozenCandySprite.h"

#include "game/board/Board.h"

FrozenCandySprite* FrozenCandySprite::create() {
    auto* piece = new FrozenCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

bool FrozenCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID by) {
    if (board) {
        board->frozenBrokenThisTurn = true;
    }
    return CandySprite::explodeSelf(reason, by);
}
