#pragma once

#include <vector>

#include "game/base/BoosterType.h"
#include "game/board/IntVec2.h"

class Board;

namespace bot {

// One use of an in-game booster: the booster and the cell it acts on.
struct BoosterUse {
    BoosterType type = BoosterType::None;
    IntVec2 cell;
};

// Every cell a booster of `type` may be aimed at now: any cell of the board for the fly
// and the cross, a coloured piece or a colour bomb for the colour bomb booster.
std::vector<BoosterUse> boosterUses(Board& board, BoosterType type);

// What the use does for the level, on the scale of judgeSwap: the fly hits its cell, the
// cross its row and its column, the colour bomb every piece of the colour it is aimed at
// (each turned into the aimed special first, when it is one). The position is left alone.
double judgeBooster(Board& board, const BoosterUse& use);

}  // namespace bot
