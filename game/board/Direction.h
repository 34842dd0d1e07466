#pragma once

#include <cstdint>

#include "game/board/IntVec2.h"

// One bit per direction, so a set of directions fits in one value. The level file's
// per-board placement uses the same numbers.
enum class Direction : std::int32_t {
    None = 0,
    Up = 1,
    Left = 2,
    Down = 4,
    Right = 8,
};

// `pos` moved one cell in `direction`; any value other than the four directions leaves it
// where it is.
IntVec2 stepInDirection(const IntVec2& pos, Direction direction);

// The direction back: Up and Down, Left and Right swap; anything else answers None.
Direction opposite(Direction side);

// Whether `pos` lies in a board of rows x cols cells.
bool isInsideBoard(const IntVec2& pos, std::int32_t rows, std::int32_t cols);

// The neighbour rule of the board: `out` (when given) receives the moved position, and the
// answer says whether it is still on the board.
bool neighborPosition(const IntVec2& pos, Direction direction, std::int32_t rows, std::int32_t cols,
                      IntVec2* out);
