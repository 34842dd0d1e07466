#pragma once

#include <utility>
#include <vector>

#include "engine/core/Types.h"
#include "game/board/Direction.h"
#include "game/board/IntVec2.h"

class Board;

namespace vellomar::app {

// A swap of the piece on `from` with its neighbour in `dir`.
struct Swap {
    IntVec2 from;
    Direction dir = Direction::None;
    friend bool operator==(const Swap&, const Swap&) = default;
};

// Every swap the board would take now from a cell a person may touch (during a tutorial,
// only its own cells), each pair of cells once (to the right and downwards of each cell),
// in row-major order.
std::vector<Swap> allowedSwaps(Board& board);

// Every swap the board would take now, each pair once in the same order, a tutorial's closed
// cells included: a random player that tries what no person could.
std::vector<Swap> possibleSwaps(Board& board);

// Whether the board waits for the player with nothing moving, exploding, flying or held.
bool boardAtRest(const Board& board);

// Where a person presses and where they drag to for `swap`, in design coordinates.
std::pair<engine::Vec2, engine::Vec2> swapDrag(const Board& board, const Swap& swap);

const char* directionName(Direction dir);

}  // namespace vellomar::app
