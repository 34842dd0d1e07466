#pragma once

#include <cstdint>

#include "game/board/Stamped.h"

// The row or the column a piece stands on. Its generation tells a board's cell index
// (Board::getCandy) that it may be stale; pieces joining or leaving a board touch it too.
struct PieceCoordTag;
using PieceCoord = Stamped<std::int32_t, PieceCoordTag>;
