// The overlay pieces of a cell, kept in the order explosions hit them.

#include "game/board/Cell.h"
#include "game/candies/CandySprite.h"

void Cell::addFixed(CandySprite* piece) {
    if (!piece) {
        return;
    }
    if (piece->getType() != CandyAndTargetID::Seed) {
        fixedPieces.add(piece);
        return;
    }
    // Blasts hit the overlays front to back: the seed before the rest, except a jelly,
    // which lies over it.
    const CandySprite* first = fixedPieces.get(0);
    const std::int32_t firstId = first ? idValue(first->getType()) : 0;
    const bool jellyFirst = firstId == idValue(CandyAndTargetID::Jelly) ||
                            firstId == idValue(CandyAndTargetID::Jelly) + 1;
    fixedPieces.insert(piece, jellyFirst ? 1 : 0);
}
