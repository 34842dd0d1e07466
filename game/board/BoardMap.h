#pragma once

#include <cstdint>

// The gravity map of the board being refilled, rebuilt for the used area by every
// Board::dropCandies. One map serves all boards because only one drop runs at a time.
namespace boardmap {
constexpr std::int32_t kPiece = 1;         // a movable piece stands here and may fall
constexpr std::int32_t kEmpty = 0;         // needs a piece
constexpr std::int32_t kPassThrough = -1;  // falling pieces travel through it
constexpr std::int32_t kWall = -2;         // nothing falls into or through it
}  // namespace boardmap

extern std::int32_t g_boardMap[9][9];
