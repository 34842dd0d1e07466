// Where a flying special goes. Every free cell gets a score by what the level asks for
// (paws, ore, jelly over marks, keys, or what lies under drop items), and the fly draws
// one of the best-scored cells.
#include <algorithm>
#include <vector>

#include "game/base/Math.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"

namespace {

constexpr std::int32_t kFavoured = 40;
constexpr std::int32_t kFavouredBlocked = 45;
constexpr std::int32_t kImmovable = 20;
constexpr std::int32_t kUnblocked = 10;
constexpr std::int32_t kCovered = 5;
constexpr std::int32_t kUnderDrops = 51;

bool inRange(std::int32_t kind, std::int32_t first, std::int32_t last) {
    return kind >= first && kind <= last;
}

bool isDropItem(std::int32_t kind) {
    return inRange(kind, 106, 109);
}

// Whether a fly may go to the cell: a piece at rest that is not the fox, a treasure or a
// door, and no other fly on its way there.
bool isCandidate(const Board& board, const Cell* cell) {
    const CandySprite* piece = board.getCandy(cell->row, cell->col);
    if (!piece || piece->state != CandyState::Idle || cell->flyTargeted) {
        return false;
    }
    const std::int32_t kind = idValue(piece->getType());
    return !inRange(kind, 127, 132);
}

std::int32_t genericScore(const CandySprite* piece, const Cell* cell) {
    std::int32_t score = 0;
    if (!piece->isMovable() && !inRange(idValue(piece->getType()), 71, 76)) {
        score += kImmovable;
    }
    if (!cell->isBlocked()) {
        score += kUnblocked;
    }
    if (piece->isCovered()) {
        score += kCovered;
    }
    return score;
}

bool isFavoured(std::int32_t levelKind, std::int32_t kind) {
    switch (levelKind) {
        case 0:
            return inRange(kind, 61, 66);
        case 1:
            return inRange(kind, 102, 103);
        case 3:
            return inRange(kind, 61, 66) || kind == 110;
        default:
            return false;
    }
}

// Drop levels: from the candidate down the way pieces fall (through portals) to the first
// piece at rest that is not a drop item; clearing it lets the drops come down.
void scoreUnderDrops(const Board& board, const Cell* start, std::int32_t scores[][Board::kGrid]) {
    const Cell* cell = start;
    for (std::int32_t steps = 0; cell && steps <= Board::kGrid * Board::kGrid; ++steps) {
        const CandySprite* piece = board.getCandy(cell->row, cell->col);
        if (piece && piece->state == CandyState::Idle && !isDropItem(idValue(piece->getType()))) {
            scores[cell->row][start->col] += kUnderDrops + cell->row;
            return;
        }
        if (!cell->isHole && cell->portalEntry >= 1) {
            cell = cell->holePair;
        } else {
            cell = board.getCell(cell->row + 1, cell->col);
        }
    }
}

void scoreCandidate(const Board& board, std::int32_t levelKind, const Cell* cell,
                    std::int32_t scores[][Board::kGrid]) {
    const CandySprite* piece = board.getCandy(cell->row, cell->col);
    std::int32_t& score = scores[cell->row][cell->col];
    score += 1;
    if (isFavoured(levelKind, idValue(piece->getType()))) {
        score += cell->isBlocked() ? kFavouredBlocked : kFavoured;
        return;
    }
    if (levelKind == 2 && cell->jelly >= 1 && cell->markType != 0) {
        score += kFavoured;
    }
    if (levelKind == 4) {
        scoreUnderDrops(board, cell, scores);
    }
    score += genericScore(piece, cell);
}

}  // namespace

Cell* CandySprite::getTarget() const {
    if (!board || !board->level) {
        return nullptr;
    }
    const std::int32_t levelKind = board->level->kind;
    if (levelKind < 0 || levelKind > 4) {
        return nullptr;
    }
    std::int32_t scores[Board::kGrid][Board::kGrid];
    std::vector<Cell*> candidates;
    for (std::int32_t r = 0; r < Board::kGrid; ++r) {
        for (std::int32_t c = 0; c < Board::kGrid; ++c) {
            scores[r][c] = -1;
        }
    }
    for (std::int32_t r = 0; r < board->rows; ++r) {
        for (std::int32_t c = 0; c < board->cols; ++c) {
            Cell* cell = board->getCell(r, c);
            if (cell && isCandidate(*board, cell)) {
                candidates.push_back(cell);
                scoreCandidate(*board, levelKind, cell, scores);
            }
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    std::int32_t best = scores[candidates[0]->row][candidates[0]->col];
    for (const Cell* cell : candidates) {
        best = std::max(best, scores[cell->row][cell->col]);
    }
    // Only candidates are drawn: the walk of a drop level may raise a cell that no fly may
    // go to (one already targeted, the fox).
    std::vector<Cell*> choice;
    for (Cell* cell : candidates) {
        if (scores[cell->row][cell->col] == best) {
            choice.push_back(cell);
        }
    }
    return choice[Math::random(static_cast<std::int32_t>(choice.size()))];
}
