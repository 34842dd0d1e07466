// The makers' step between moves: every full maker releases its beams.
#include "game/board/Board.h"
#include "game/candies/ExactPiece.h"
#include "game/candies/MakerCandySprite.h"

// Answers false although makers may start their beams: a releasing maker is Exploding,
// which holds the turn loop by itself until its conversions are done.
bool Board::processWithMaker() {
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            if (auto* maker = exactPiece<MakerCandySprite>(getCandy(r, c))) {
                maker->generateNewCandies();
            }
        }
    }
    return false;
}
