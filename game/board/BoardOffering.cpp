// The blast an offering base's fly drops where it lands.
#include "game/board/Board.h"

// The same square as a small bomb's: the fly brings that blast with it.
void Board::explodeCandies_ByFireFly(std::int32_t row, std::int32_t col, bool withCentre) {
    explodeCandies_SmallLBomb(row, col, withCentre);
}
