// Gravity and refill: which piece ends in which empty cell and along which cells it gets
// there, computed on g_boardMap, then every moved piece is started along its path.
#include <algorithm>
#include <iterator>

#include "game/base/Math.h"
#include "game/board/Board.h"
#include "game/board/BoardMap.h"
#include "game/candies/CandySprite.h"

std::int32_t g_boardMap[9][9] = {};

namespace {

// The piece standing on each cell during a refill, kept beside g_boardMap: the piece
// Board::getCandy answers at the start, moved along with the simulated falls (the board's
// own index follows only once the falls are written to the pieces).
CandySprite* g_dropPieces[Board::kGrid][Board::kGrid] = {};

void indexPieces(const Board& board) {
    for (std::int32_t r = 0; r < Board::kGrid; ++r) {
        for (std::int32_t c = 0; c < Board::kGrid; ++c) {
            g_dropPieces[r][c] = board.getCandy(r, c);
        }
    }
}

// Moves a simulated piece to (row, col) in the index and on the piece itself.
void placePiece(CandySprite* piece, std::int32_t row, std::int32_t col) {
    piece->row = row;
    piece->col = col;
    g_dropPieces[row][col] = piece;
}

using namespace boardmap;

// Path steps point into this table: every cell address lives as long as the program, so
// a collected path never dangles.
struct CellAddresses {
    CellAddresses() {
        for (std::int32_t r = 0; r < Board::kGrid; ++r) {
            for (std::int32_t c = 0; c < Board::kGrid; ++c) {
                at[r][c] = {r, c};
            }
        }
    }
    IntVec2 at[Board::kGrid][Board::kGrid];
};

IntVec2* cellAddress(std::int32_t row, std::int32_t col) {
    static CellAddresses table;
    return &table.at[row][col];
}

// A walk never visits more cells than the grid has twice over; a portal loop that keeps
// pointing back at itself ends there.
constexpr std::int32_t kMaxWalk = 2 * Board::kGrid * Board::kGrid;

std::int32_t mapValueOf(const Board& board, std::int32_t r, std::int32_t c) {
    const Cell* cell = board.getCell(r, c);
    if (!cell) {
        return kWall;
    }
    if (cell->isHole) {
        return cell->holePassable ? kPassThrough : kWall;
    }
    if (cell->isBlocked() || board.dropBlockTimers[r][c] > 0) {
        return kWall;
    }
    const CandySprite* piece = g_dropPieces[r][c];
    if (!piece) {
        return kEmpty;
    }
    if (piece->getType() == CandyAndTargetID::Fox) {
        return kPassThrough;
    }
    return piece->isMovable() ? kPiece : kWall;
}

bool onMap(const Board& board, std::int32_t r, std::int32_t c) {
    return board.isInside(r, c);
}

}  // namespace

bool Board::dropCandies() {
    if (turnState == StateAnimating) {
        return false;
    }
    for (CandySource* source : sources) {
        source->resetForMove();
    }
    buildBoardMap();
    simulateDrop();
    bool started = false;
    for (std::int32_t c = 0; c < cols; ++c) {
        for (std::int32_t r = rows - 1; r >= 0; --r) {
            CandySprite* piece = g_dropPieces[r][c];
            // Most pieces have no path this frame: skip the call for them.
            if (piece && !piece->path.empty() && piece->row == r && piece->col == c &&
                piece->isMovable() && piece->startMove()) {
                started = true;
            }
        }
    }
    return started;
}

void Board::buildBoardMap() {
    indexPieces(*this);
    for (auto& line : g_boardMap) {
        for (std::int32_t& value : line) {
            value = kWall;
        }
    }
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            g_boardMap[r][c] = mapValueOf(*this, r, c);
        }
    }
}

std::int32_t Board::simulateDrop() {
    std::int32_t assigned = 0;
    while (const std::int32_t filled = simulateVerticalDrop()) {
        assigned += filled;
    }
    bool slid = true;
    while (slid) {
        slid = false;
        for (std::int32_t r = rows - 1; r >= 1 && !slid; --r) {
            for (std::int32_t c = 0; c < cols && !slid; ++c) {
                const Cell* cell = getCell(r, c);
                if (g_boardMap[r][c] != kEmpty || !cell || cell->isSource) {
                    continue;
                }
                const std::int32_t side = Math::random(2) == 0 ? -1 : 1;
                for (const std::int32_t dc : {side, -side}) {
                    const std::int32_t fromCol = c + dc;
                    if (!onMap(*this, r - 1, fromCol) || g_boardMap[r - 1][fromCol] != kPiece) {
                        continue;
                    }
                    CandySprite* piece = g_dropPieces[r - 1][fromCol];
                    if (!piece) {
                        continue;
                    }
                    piece->addPathStep({r, c});
                    g_dropPieces[r - 1][fromCol] = nullptr;
                    placePiece(piece, r, c);
                    g_boardMap[r][c] = kPiece;
                    g_boardMap[r - 1][fromCol] = kEmpty;
                    slid = true;
                    ++assigned;
                    break;
                }
            }
        }
        if (slid) {
            while (const std::int32_t filled = simulateVerticalDrop()) {
                assigned += filled;
            }
        }
    }
    return assigned;
}

std::int32_t Board::simulateVerticalDrop() {
    std::int32_t filled = 0;
    List<IntVec2*> steps(kGrid * 2);
    for (std::int32_t r = rows - 1; r >= 0; --r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            if (g_boardMap[r][c] != kEmpty) {
                continue;
            }
            steps.clear();
            std::int32_t delay = 0;
            CandySprite* piece = queryVerticalDrop(r, c, steps, delay);
            if (!piece) {
                continue;
            }
            g_boardMap[r][c] = kPiece;
            placePiece(piece, r, c);
            piece->delaySteps += delay;
            for (std::int32_t i = steps.count() - 1; i >= 0; --i) {
                piece->addPathStep(*steps[i]);
            }
            ++filled;
        }
    }
    return filled;
}

CandySprite* Board::queryVerticalDrop(std::int32_t row, std::int32_t col, List<IntVec2*>& path,
                                      std::int32_t& delaySteps) {
    std::int32_t r = row;
    std::int32_t c = col;
    for (std::int32_t walked = 0; walked < kMaxWalk && onMap(*this, r, c); ++walked) {
        const std::int32_t value = g_boardMap[r][c];
        if (value == kPiece) {
            g_boardMap[r][c] = kEmpty;
            CandySprite* piece = g_dropPieces[r][c];
            g_dropPieces[r][c] = nullptr;
            return piece;
        }
        if (value == kWall) {
            return nullptr;
        }
        path.add(cellAddress(r, c));
        const Cell* cell = getCell(r, c);
        if (value == kEmpty && cell->portalExit >= 1 && cell->holePair) {
            r = cell->holePair->row;
            c = cell->holePair->col;
            continue;
        }
        if (value == kEmpty && cell->isSource && cell->source) {
            CandySprite* fresh = cell->source->reserveCandy();
            delaySteps = cell->source->reserved.count();
            return fresh;
        }
        --r;
    }
    return nullptr;
}
