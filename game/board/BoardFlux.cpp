// The flux step between moves: every flux piece flips its face once per committed move.
#include "game/board/Board.h"
#include "game/candies/FluxCandySprite.h"

// Answers true on the first call of a move even on a board without flux pieces, as the
// other once-per-move steps do; the swap that commits the next move clears the flag.
bool Board::processWithFlux() {
    if (fluxStepDone) {
        return false;
    }
    fluxStepDone = true;
    bool flipped = false;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            CandySprite* piece = getCandy(r, c);
            if (piece && piece->isFlux) {
                static_cast<FluxCandySprite*>(piece)->changeState();
                flipped = true;
            }
        }
    }
    // A board without flux pieces costs the player no frame of waiting.
    return flipped;
}
