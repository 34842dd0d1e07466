// Cannons on the board: the step that fires every full cannon, and the shot along a row or
// column.
#include <cmath>

#include "game/board/Board.h"
#include "game/candies/CannonCandySprite.h"
#include "game/candies/ExactPiece.h"

namespace {

// Fires the charged cannons and spreads a shot over the board. processWithCannon scans the grid
// and sets off each full cannon, reporting whether one fired. explodeCandies_ByCannon collects the
// cells from the cannon to the board's edge through getCellsTo and onShotLine, then hands each its
// explosion with a delay that grows with distance.
constexpr float kShotStep = 0.1f;  // seconds per cell of distance
constexpr float kShotBlock = 0.9f;
constexpr std::int32_t kRowBlock = 11;
constexpr std::int32_t kColumnBlock = 21;

// Whether (r, c) lies on the shot from (row, col) towards `facing`, the cannon's own cell
// included.
bool onShotLine(std::int32_t row, std::int32_t col, Direction facing, std::int32_t r,
                std::int32_t c) {
    // Rows count downwards, so Up takes the smaller row numbers.
    switch (facing) {
        case Direction::Right:
            return r == row && c >= col;
        case Direction::Left:
            return r == row && c <= col;
        case Direction::Up:
            return c == col && r <= row;
        case Direction::Down:
            return c == col && r >= row;
        default:
            return false;
    }
}

}  // namespace

// Appends matches in row-major order without clearing `out`; holes reach the predicate too.
void Board::getCellsTo(const std::function<bool(Cell*)>& predicate, List<Cell*>& out) const {
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            Cell* cell = getCell(r, c);
            if (cell && predicate(cell)) {
                out.add(cell);
            }
        }
    }
}

bool Board::processWithCannon() {
    bool fired = false;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            auto* cannon = exactPiece<CannonCandySprite>(getCandy(r, c));
            // The cast drops fractions: 99.9 counts as 99 and must wait, 100 fires.
            if (cannon && static_cast<std::int32_t>(cannon->getCharge()) > 99) {
                // `|=` does not short-circuit, so later cannons still fire after one has
                // succeeded.
                fired |= cannon->explodeSelf(ExplosionReason::BySpecial, CandyAndTargetID::None);
            }
        }
    }
    return fired;
}

void Board::explodeCandies_ByCannon(std::int32_t row, std::int32_t col, Direction facing) {
    List<Cell*> cells;
    // The list is complete before the first explosion is delivered, so blasts cannot change which
    // cells are hit.
    getCellsTo([&](Cell* cell) { return onShotLine(row, col, facing, cell->row, cell->col); },
               cells);
    const bool alongRow = facing == Direction::Right || facing == Direction::Left;
    composeDropBlock(row, col, toCandyId(alongRow ? kRowBlock : kColumnBlock), kShotBlock);
    for (Cell* cell : cells) {
        const float dr = float(cell->row - row);
        const float dc = float(cell->col - col);
        // On a straight line one difference is 0, so this is the plain cell count: from column 2
        // to column 5 takes 0.3 s, and the cannon's own cell gets no delay.
        deliverExplosion(cell, ExplosionReason::ByCannon, kShotStep * std::sqrt(dr * dr + dc * dc));
    }
}
