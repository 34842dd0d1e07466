#pragma once

#include <cstdint>

#include "game/board/Stamped.h"

// The state of a piece that the board polls. The board waits on the numeric maximum of the
// states of all its pieces, so the values and their order matter: anything above Idle holds
// the turn loop back. Value 2 is not used.
enum class CandyState : std::int32_t {
    Idle = 0,
    Busy = 1,
    Converting = 3,
    Exploding = 4,
    Moving = 5,
    Reserved = 6,
};

// A piece's state as a field: its generation tells the board's account of piece states
// (Board::getWholeCandyState) that it may be stale.
struct PieceStateTag;
using PieceState = Stamped<CandyState, PieceStateTag>;
