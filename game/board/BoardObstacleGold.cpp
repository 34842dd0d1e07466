// The ground tiles of neighbouring ores join into one field: every ore's tile follows the
// pattern of ores around it, refreshed when the board is filled and when ground goes.
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"

namespace {

// Neighbour offsets in the bit order of the tile patterns: left, right, up, down, up-left,
// up-right, down-left, down-right.
constexpr IntVec2 kAround[8] = {{0, -1},  {0, 1},  {-1, 0}, {1, 0},
                                {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

}  // namespace

bool Board::isGoldExist(std::int32_t row, std::int32_t col) const {
    const Cell* cell = getCell(row, col);
    if (!cell || cell->isHole) {
        return false;
    }
    const CandySprite* piece = getCandy(row, col);
    const std::int32_t kind = piece ? idValue(piece->getType()) : 0;
    return kind == 102 || kind == 103;
}

void Board::updateGoldImage() {
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            if (!isGoldExist(r, c)) {
                continue;
            }
            int mask = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (isGoldExist(r + kAround[bit].row, c + kAround[bit].col)) {
                    mask |= 1 << bit;
                }
            }
            getCandy(r, c)->changeImage(mask);
        }
    }
}
