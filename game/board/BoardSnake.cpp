// Snakes that were hit during the move jump to another cell between turns.
#include <vector>

#include "game/board/Board.h"
#include "game/candies/SnakeCandySprite.h"

bool Board::processWithSnake() {
    // Collected first: a jump marks its target cell at once, and the walk must not meet the
    // same snake again on its new cell.
    std::vector<SnakeCandySprite*> hit;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            Cell* cell = getCell(r, c);
            if (!cell || !cell->hasSnake || cell->fixedPieces.empty()) {
                continue;
            }
            auto* snake =
                dynamic_cast<SnakeCandySprite*>(cell->fixedPieces[cell->fixedPieces.count() - 1]);
            if (snake && snake->wasHit) {
                hit.push_back(snake);
            }
        }
    }
    bool moved = false;
    for (SnakeCandySprite* snake : hit) {
        const IntVec2 before{snake->row, snake->col};
        snake->moveToOtherPlace();
        moved = moved || snake->row != before.row || snake->col != before.col;
    }
    return moved;
}
