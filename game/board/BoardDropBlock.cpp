// Drop blocks: cells a special's blast keeps closed to falling pieces while it is shown.
#include <algorithm>
#include <cstdlib>

#include "game/board/Board.h"

namespace {

// Whether (r, c) lies in the area the blast kind `id` closes around (row, col).
bool inBlockArea(std::int32_t id, std::int32_t row, std::int32_t col, std::int32_t r,
                 std::int32_t c) {
    // The tens of the id choose the shape and the ones the colour: 23 gives family 2 and colour 3,
    // which closes the whole column of the blast.
    const std::int32_t family = id / 10;
    const std::int32_t colour = id % 10;
    // The colour only decides whether the id counts; ones of 0 or 7 to 9 close no cell.
    if (colour < 1 || colour > 6) {
        return false;
    }
    const std::int32_t dr = std::abs(r - row);
    const std::int32_t dc = std::abs(c - col);
    switch (family) {
        case 1:
            return r == row;
        case 2:
            return c == col;
        case 3:
            // Equal row and column distance means both full diagonals, crossing at the centre
            // cell.
            return dr == dc;
        case 4:
            return dr <= 1 && dc <= 1;
        default:
            return false;
    }
}

}  // namespace

void Board::composeDropBlock(std::int32_t row, std::int32_t col, CandyAndTargetID id,
                             float seconds) {
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            if (inBlockArea(idValue(id), row, col, r, c)) {
                // Overlapping blasts don't add up, the longer time wins: 0.5 left and a new 0.3
                // stay 0.5.
                dropBlockTimers[r][c] = std::max(dropBlockTimers[r][c], seconds);
            }
        }
    }
}

// Clamping at zero ends a block exactly: mapValueOf treats a timer above zero as a wall, and
// bDropBlockExist uses the same test.
void Board::updateDropBlock(float dt) {
    for (auto& line : dropBlockTimers) {
        for (float& timer : line) {
            timer = std::max(0.0f, timer - dt);
        }
    }
}

bool Board::bDropBlockExist() const {
    for (const auto& line : dropBlockTimers) {
        for (const float timer : line) {
            if (timer > 0) {
                return true;
            }
        }
    }
    return false;
}

void Board::resetDropBlock() {
    for (auto& line : dropBlockTimers) {
        std::fill(std::begin(line), std::end(line), 0.0f);
    }
}
