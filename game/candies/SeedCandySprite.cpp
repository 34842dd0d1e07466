/*
 * Breaks a seed through the base class after noting on the board that one was hit this turn.
 */
#include "game/candies/SeedCandySprite.h"

#include "game/board/Board.h"

SeedCandySprite* SeedCandySprite::create() {
    auto* piece = new SeedCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

bool SeedCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID by) {
    if (board) {
        // Set whatever the base class answers.
        board->seedBrokenThisTurn = true;
    }
    return CandySprite::explodeSelf(reason, by);
}
