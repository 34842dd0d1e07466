/*
 * Kills a special piece and decides which blast, if any, leaves its cell. Every reason marks it
 * dead; only ordinary hits and combinations go on to the animation, and a blast also needs a
 * board.
 */
#include "game/candies/SpecialBlastReaction.h"

#include "game/board/Board.h"
#include "game/candies/CandySprite.h"

namespace {

bool isOrdinaryHit(ExplosionReason reason) {
    return reason == ExplosionReason::ByDefault || reason == ExplosionReason::BySpecial ||
           reason == ExplosionReason::ByCannon;
}

bool isCombination(std::int32_t value) {
    return value >= 16 && value <= 35;
}

}  // namespace

bool explodeWithOwnBlast(CandySprite& piece, ExplosionReason reason, ExplosionReason ownBlast) {
    // Dead first: the blast must not find the piece standing in its own cell.
    piece.onDeath();
    piece.exploded = true;
    const auto value = static_cast<std::int32_t>(reason);
    const bool ordinary = isOrdinaryHit(reason);
    if (!ordinary && !isCombination(value)) {
        return true;
    }
    piece.playExplosionAnimation(false);
    if (!piece.board) {
        return true;
    }
    if (ordinary) {
        piece.board->explodeCandiesSpecially(piece.row, piece.col, ownBlast, false);
    } else if (value % 2 == 0) {
        // Only even combinations blast here: 18 passes its own area to the board, while 17 ends
        // with the animation alone.
        piece.board->explodeCandiesSpecially(piece.row, piece.col, reason, false);
    }
    return true;
}
