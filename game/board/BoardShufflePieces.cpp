// Which pieces a shuffle may move: plain candies that nothing holds in place. Specials,
// keys, drop items, obstacles and locked candies keep their cells.
#include "game/board/Board.h"
#include "game/board/ExplosionKinds.h"
#include "game/candies/CandySprite.h"

bool Board::isShuffleFree(const CandySprite* piece) const {
    if (!piece || !explosionkinds::isPlain(idValue(piece->getType())) || !piece->isMovable() ||
        piece->isCovered()) {
        return false;
    }
    // Chains, frost, a snake, a seed or a garden pin the piece; a jelly under it does not.
    const Cell* cell = getCell(piece->row, piece->col);
    return cell && !cell->isHole && !cell->isBlocked();
}

std::vector<CandySprite*> Board::collectShufflePieces() const {
    std::vector<CandySprite*> free;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            CandySprite* piece = getCandy(r, c);
            if (isShuffleFree(piece)) {
                free.push_back(piece);
            }
        }
    }
    return free;
}
