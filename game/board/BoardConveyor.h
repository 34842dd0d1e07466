#pragma once

#include <cstdint>

#include "game/board/Direction.h"

// The twelve conveyor types of a cell (0 is none): each takes pieces in on one side and
// passes them on through another. A belt is a chain of cells where each one's exit side
// faces the next one's entry side.
namespace conveyor {

// The side a piece arrives from: the neighbour it comes out of. None for 0 or an unknown
// type.
Direction entrySide(std::int32_t type);
// The side a piece leaves through: the neighbour it goes to. None for 0 or an unknown type.
Direction exitSide(std::int32_t type);
// Whether a cell of `type` takes in a piece that travels in direction `travel` (so arrives
// from the opposite side).
bool accepts(std::int32_t type, Direction travel);

}  // namespace conveyor
