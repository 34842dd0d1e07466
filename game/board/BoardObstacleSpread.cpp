// Frost and seeds spread by one cell after every move, unless one of them was broken
// during that move: breaking them is how the player holds them back.
#include <functional>

#include "game/base/Math.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"

namespace {

constexpr int kGooAppearSound = 17;

// Visits every cell of the board once from a random start, row by row, wrapping at the end
// of a row and of the board; the first cell `fits` accepts, or null.
Cell* scanFromRandomCell(const Board& board, const std::function<bool(const Cell&)>& fits) {
    if (board.rows < 1 || board.cols < 1) {
        return nullptr;
    }
    const std::int32_t total = board.rows * board.cols;
    const std::int32_t startRow = Math::random(board.rows);
    const std::int32_t start = startRow * board.cols + Math::random(board.cols);
    for (std::int32_t visit = 0; visit < total; ++visit) {
        const std::int32_t index = (start + visit) % total;
        Cell* cell = board.getCell(index / board.cols, index % board.cols);
        if (cell && fits(*cell)) {
            return cell;
        }
    }
    return nullptr;
}

bool anyCell(const Board& board, const std::function<bool(const Cell&)>& test) {
    for (std::int32_t r = 0; r < board.rows; ++r) {
        for (std::int32_t c = 0; c < board.cols; ++c) {
            const Cell* cell = board.getCell(r, c);
            if (cell && !cell->isHole && test(*cell)) {
                return true;
            }
        }
    }
    return false;
}

// Plain candies and the specials frost may catch: colour bomb, TBomb, lines, LBomb.
bool isFreezable(std::int32_t kind) {
    return (kind >= 1 && kind <= 6) || kind == 91 || (kind >= 11 && kind <= 26) ||
           (kind >= 31 && kind <= 46);
}

bool isOre(std::int32_t kind) {
    return kind == 102 || kind == 103;
}

// The four neighbours in the order the spreading tests them: up, down, right, left.
bool anyNeighbour(const Board& board, const Cell& cell,
                  const std::function<bool(const Cell&)>& test) {
    const IntVec2 around[4] = {{cell.row - 1, cell.col},
                               {cell.row + 1, cell.col},
                               {cell.row, cell.col + 1},
                               {cell.row, cell.col - 1}};
    for (const IntVec2& at : around) {
        const Cell* next = board.getCell(at.row, at.col);
        if (next && !next->isHole && test(*next)) {
            return true;
        }
    }
    return false;
}

}  // namespace

Cell* Board::getFrozenMakableCell() {
    return scanFromRandomCell(*this, [this](const Cell& cell) {
        const CandySprite* piece = getCandy(cell.row, cell.col);
        if (!piece || !isFreezable(idValue(piece->getType())) || cell.isBlocked() ||
            piece->isCovered()) {
            return false;
        }
        return anyNeighbour(*this, cell,
                            [](const Cell& next) { return next.isFrozen && !next.hasWire; });
    });
}

Cell* Board::getEmptySeedCell() {
    return scanFromRandomCell(*this, [this](const Cell& cell) {
        const CandySprite* piece = getCandy(cell.row, cell.col);
        if (!piece || !isOre(idValue(piece->getType())) || cell.hasSeed || piece->isCovered()) {
            return false;
        }
        return anyNeighbour(*this, cell, [](const Cell& next) { return next.hasSeed; });
    });
}

bool Board::processWithFrozen() {
    if (frozenStepDone) {
        return false;
    }
    frozenStepDone = true;
    // A board without frost costs the player no frame of waiting.
    const bool frost = anyCell(*this, [](const Cell& cell) { return cell.isFrozen; });
    if (frost && !frozenBrokenThisTurn) {
        if (Cell* cell = getFrozenMakableCell()) {
            cell->isFrozen = true;
            addOverlayPiece(*cell, CandyAndTargetID::Frozen, frozenLayer);
            SoundManager::playEffectSound(kGooAppearSound);
        }
    }
    frozenBrokenThisTurn = false;
    return frost;
}

bool Board::processWithSeed() {
    if (seedStepDone) {
        return false;
    }
    seedStepDone = true;
    const bool seeds = anyCell(*this, [](const Cell& cell) { return cell.hasSeed; });
    if (seeds && !seedBrokenThisTurn) {
        if (Cell* cell = getEmptySeedCell()) {
            addOverlayPiece(*cell, CandyAndTargetID::Seed, seedLayer);
            cell->hasSeed = true;
        }
    }
    seedBrokenThisTurn = false;
    return seeds;
}
