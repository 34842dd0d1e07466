// The pieces standing on the board, collected in reading order: colour bombs and boosters
// pick their targets from them.
#include "game/board/Board.h"

void Board::getAliveCandies2(const std::function<bool(CandySprite*)>& predicate,
                             List<CandySprite*>& out) const {
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            CandySprite* piece = getCandy(r, c);
            if (piece && predicate(piece)) {
                out.add(piece);
            }
        }
    }
}
