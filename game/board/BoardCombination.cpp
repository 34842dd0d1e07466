// The hand-off of an anchored pair of swapped specials. The pair is consumed here; the
// combined blasts of the special kinds build on this entry point.
#include "game/board/Board.h"

bool Board::explodeSpecialCandies(CandyList& pair, std::int32_t) {
    pair.candies.clear();
    return true;
}
