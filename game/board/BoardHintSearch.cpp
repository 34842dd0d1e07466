// The search for a possible move: the first allowed swap in reading order. It serves both
// the idle hint and the no-move check that decides on a shuffle.
#include <array>

#include "game/board/Board.h"
#include "game/candies/CandySprite.h"

namespace {

// For one cell an upward swap is preferred, then left, down and right.
constexpr std::array<Direction, 4> kHintDirections = {Direction::Up, Direction::Left,
                                                      Direction::Down, Direction::Right};

}  // namespace

bool Board::canBeShowHint() {
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            CandySprite* piece = getCell(r, c) ? getCandy(r, c) : nullptr;
            if (!piece) {
                continue;
            }
            for (const Direction dir : kHintDirections) {
                CandySprite* other = nullptr;
                // Code 1 makes a group, 2-17 combine two specials; 0 and -1 are no move.
                if (canSwapCandies({r, c}, dir, &other, false, false) > 0) {
                    hintPiece = piece;
                    hintTarget = other;
                    return true;
                }
            }
        }
    }
    return false;
}
