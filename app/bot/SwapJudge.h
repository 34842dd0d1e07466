#pragma once

#include "app/play/SwapFinder.h"
#include "game/board/IntVec2.h"

class Board;

namespace bot {

// The bot plays the swaps a person could make, found as every player of a board finds them.
using vellomar::app::allowedSwaps;
using Swap = vellomar::app::Swap;

// What a swap does for the level, as a good player judges it: the groups it makes (and the
// specials they turn into), what they clear for the targets (candies of a target colour,
// jelly, chains, frost, covers, ore with gold, paws for the fox, keys), the pieces next to
// them that take a hit (blocks, pots, makers, bases, ...), special pairs, colour bombs,
// and drop items brought nearer an exit. Higher is better; the position is left as it was.
double judgeSwap(Board& board, const Swap& swap);

// What a special's hit on the cell `at` does for the level, on the same scale: the piece
// there with its covers (a special also fires), an obstacle that takes the hit, ore with
// gold; 0 for an empty cell, a hole or a drop item.
double hitValue(Board& board, const IntVec2& at);

}  // namespace bot
