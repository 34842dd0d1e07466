#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}
class Board;

// The outline drawn around one cell of the board, chosen by which of its eight neighbours
// are outside the board (a hole, a missing cell or beyond the used area).
struct BorderFlags {
    enum Neighbor : std::int32_t { UpLeft, Up, UpRight, Right, DownRight, Down, DownLeft, Left };
    bool outside[8] = {};
};

enum class BorderCorner : std::int32_t { TopLeft, TopRight, BottomRight, BottomLeft };

// The images drawn in one corner: D the diagonal neighbour outside, S the one beside it
// (left or right), V the one above or below. Empty when the corner stays open.
std::vector<std::string_view> borderCornerImages(BorderCorner corner, bool d, bool s, bool v);

// The drawing of one cell in local units (86 x 100 before the board scales it): the centre
// piece, one piece per side and the corner pieces.
engine::Node* createBorderDrawing(const BorderFlags& flags);

// The flags of cell (row, col) of `board`. On a gold level of several boards the top and
// bottom rows take their diagonal flags from the side neighbours and their vertical one as
// inside, so stacked boards join without a border.
BorderFlags boardBorderFlags(const Board& board, std::int32_t row, std::int32_t col);
