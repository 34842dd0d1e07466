#pragma once

#include <cstdint>

#include "game/board/Board.h"

// What tests reach inside a board that the game itself never does: putting the board
// straight into a turn state a scenario starts from. Only tests include this.
struct BoardTestAccess {
    static void setTurnState(Board& board, std::int32_t state) { board.turnState_ = state; }
};
