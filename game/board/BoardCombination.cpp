// The hand-off of an anchored pair of swapped specials. The pair is consumed here; the
// combined blasts of the special kinds build on this entry point.
#include "game/board/Board.h"

bool Board::explodeSpecialCandies(CandyList& pair, std::int32_t) {
    if (pair.candies.count() != 2 || !pair.anchorIsFirst) {
        return false;
    }
    CandySprite* moved = pair.candies[0];
    CandySprite* partner = pair.candies[1];
    pair.candies.clear();
    if (moved && partner) {
        combineSwappedSpecials(moved, partner);
    }
    return true;
}
