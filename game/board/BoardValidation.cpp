// The board's invariants at rest, checked by the tests and the soak runs after every move.
#include <cmath>
#include <sstream>

#include "game/board/Board.h"
#include "game/board/BoardMap.h"
#include "game/candies/CandySprite.h"

namespace {

constexpr float kCentreTolerance = 0.01f;

// Reserved is accepted at rest here, while isSettled is stricter and wants every piece on the used
// area idle.
bool isBusyState(CandyState state) {
    return state == CandyState::Busy || state == CandyState::Moving ||
           state == CandyState::Exploding || state == CandyState::Converting;
}

// Whether gravity could bring a piece into (row, col): walking up through empty and
// pass-through cells (and portal exits to their entries) reaches a source or a movable
// piece. Walls and the top of the board end the walk.
bool reachable(const Board& board, std::int32_t row, std::int32_t col) {
    std::int32_t r = row;
    std::int32_t c = col;
    // Portals can lead the walk back to a cell it has already passed. The step limit ends such a
    // circle, and the cell then counts as unreachable.
    for (std::int32_t walked = 0; walked < 2 * Board::kGrid * Board::kGrid; ++walked) {
        const Cell* cell = board.getCell(r, c);
        // The null test comes first, so the timer array is read only for a cell that exists.
        if (!cell || (cell->isHole && !cell->holePassable) || cell->isBlocked() ||
            board.dropBlockTimers[r][c] > 0) {
            return false;
        }
        const CandySprite* piece = cell->isHole ? nullptr : board.getCandy(r, c);
        // The fox does not end the walk: the search goes on above it.
        if (piece && piece->getType() != CandyAndTargetID::Fox) {
            // A piece on the starting cell itself proves nothing, so it gives false. For an empty
            // (4, 2) under a passable hole at (3, 2) and a movable piece at (2, 2), the walk
            // visits rows 4, 3 and 2 and gives true.
            return piece->isMovable() && (r != row || c != col);
        }
        // The walk continues on the entry cell itself, not the one above it, so a piece waiting in
        // the entry is found.
        if (!cell->isHole && !piece && cell->portalExit >= 1 && cell->holePair) {
            r = cell->holePair->row;
            c = cell->holePair->col;
            continue;
        }
        if (!cell->isHole && cell->isSource && cell->source) {
            return true;
        }
        --r;
    }
    return false;
}

}  // namespace

// Gathers every fault, one per line, instead of stopping at the first; an empty result means the
// board holds its rules.
std::string Board::validateAtRest() const {
    std::ostringstream faults;
    // Filled while going through the pieces, then read by the cell loop below, so the pieces must
    // come first.
    const CandySprite* claimed[kGrid][kGrid] = {};
    for (const CandySprite* piece : pieces) {
        const std::int32_t span = piece->isLarge ? 2 : 1;
        for (std::int32_t dr = 0; dr < span; ++dr) {
            for (std::int32_t dc = 0; dc < span; ++dc) {
                const std::int32_t r = piece->row + dr;
                const std::int32_t c = piece->col + dc;
                const Cell* cell = getCell(r, c);
                if (!cell || cell->isHole) {
                    faults << "piece " << idValue(piece->getType()) << " stands on (" << r << ", "
                           << c << "), which is no cell of the used area\n";
                    // Skipping here keeps a position outside the board from being used as an index
                    // into claimed.
                    continue;
                }
                if (claimed[r][c]) {
                    faults << "two pieces claim cell (" << r << ", " << c << ")\n";
                }
                claimed[r][c] = piece;
            }
        }
        if (isBusyState(piece->state)) {
            faults << "piece " << idValue(piece->getType()) << " at (" << piece->row << ", "
                   << piece->col << ") is left in state " << static_cast<int>(piece->state.get()) << "\n";
        }
        // A piece still running an action (a landing bounce) has not settled yet.
        if (isInside(piece->row, piece->col) && piece->getNumberOfRunningActions() == 0) {
            // A 2 x 2 piece rests on the middle of its four cells, while its row and col name the
            // top-left one.
            const engine::Vec2 want = piece->isLarge ? getLargeCellCenter(piece->row, piece->col)
                                                     : getCellCenter(piece->row, piece->col);
            const engine::Vec2 at = piece->getPosition();
            if (std::abs(at.x - want.x) > kCentreTolerance ||
                std::abs(at.y - want.y) > kCentreTolerance) {
                faults << "piece at (" << piece->row << ", " << piece->col << ") rests at (" << at.x
                       << ", " << at.y << ") instead of its cell centre\n";
            }
        }
    }
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const Cell* cell = getCell(r, c);
            // An empty cell is a fault only if something could still fall into it; pockets under
            // walls may stay empty.
            if (cell && !cell->isHole && !cell->isBlocked() && !claimed[r][c] &&
                reachable(*this, r, c)) {
                faults << "cell (" << r << ", " << c << ") stays empty though gravity reaches it\n";
            }
            // Compares the quick lookup with a fresh search. This covers holes and blocked cells
            // too, where a leftover entry would otherwise go unnoticed.
            if (getCandy(r, c) != scanForCandy(r, c)) {
                faults << "the cell index is stale at (" << r << ", " << c << ")\n";
            }
        }
    }
    return faults.str();
}
