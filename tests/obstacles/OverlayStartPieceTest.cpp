// An overlay's kind (frost 104, seed 133, jelly 139, chains 141, snake 142) written into a
// level as a start piece lives among the board's pieces, unlike the overlay of a cell
// code. Struck by a line special as a player sets it off, it must leave them when it dies:
// the factory lets a dead piece go two seconds later, and the board reads its pieces on
// every frame.
#include <gtest/gtest.h>

#include <string>

#include "game/board/Board.h"
#include "game/board/Direction.h"
#include "game/candies/CandySprite.h"
#include "support/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

class OverlayStartPiece : public ::testing::TestWithParam<int> {};

TEST_P(OverlayStartPiece, StruckByALineSpecialItLeavesTheBoardsPieces) {
    const std::string kind = std::to_string(GetParam());
    BoardFixture f;
    // The swap of row 1 lines three yellows up with the line special, which clears the row.
    ASSERT_TRUE(f.build("r g b y g\n" + kind + " y r yH b\ng r y b r\nb g r g y\n"))
        << f.lastError();
    ASSERT_TRUE(f.drag(1, 2, Direction::Down));
    ASSERT_TRUE(f.runUntilRest()) << f.print();
    f.advance(3.0f);  // the factory has let every dead piece go
    ASSERT_TRUE(f.runUntilRest()) << f.print();
    for (const CandySprite* piece : f.board()->pieces) {
        EXPECT_FALSE(piece->exploded) << "a dead piece of kind " << int(piece->getType())
                                      << " at row " << piece->row << ", col " << piece->col;
    }
    EXPECT_EQ(f.board()->validateAtRest(), "") << f.print();
}

INSTANTIATE_TEST_SUITE_P(Kinds, OverlayStartPiece, ::testing::Values(104, 133, 139, 141, 142));

}  // namespace
