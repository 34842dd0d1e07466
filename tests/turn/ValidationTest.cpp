// The at-rest invariants find what a broken refill or animation leaves behind.
#include "TurnTestSupport.h"

namespace {

using turntest::TurnTest;

class Validation : public TurnTest {
protected:
    // The cell index behind getCandy against the walk over the piece list that defines it.
    bool indexAgrees() {
        Board* b = board();
        for (std::int32_t r = 0; r < b->rows; ++r) {
            for (std::int32_t c = 0; c < b->cols; ++c) {
                if (b->getCandy(r, c) != b->scanForCandy(r, c)) {
                    return false;
                }
            }
        }
        return true;
    }

    void SetUp() override {
        TurnTest::SetUp();
        ASSERT_TRUE(build(R"(
            Sr  Sg  Sb
            g   b   y
            b   y   r
        )")) << lastError();
        ASSERT_TRUE(runUntilRest());
        ASSERT_EQ(board()->validateAtRest(), "");
    }
};

TEST_F(Validation, PieceLeftBusy) {
    piece(1, 1)->state = CandyState::Exploding;
    EXPECT_NE(board()->validateAtRest().find("state 4"), std::string::npos);
    piece(1, 1)->state = CandyState::Idle;
}

TEST_F(Validation, PieceOffItsCentre) {
    CandySprite* p = piece(2, 2);
    const engine::Vec2 centre = p->getPosition();
    p->setPosition(centre.x, centre.y + 3);
    EXPECT_NE(board()->validateAtRest().find("instead of its cell centre"), std::string::npos);
    p->setPosition(centre);
}

TEST_F(Validation, TwoPiecesOnOneCell) {
    CandySprite* p = piece(2, 2);
    p->col = 1;
    const std::string faults = board()->validateAtRest();
    EXPECT_NE(faults.find("two pieces claim cell (2, 1)"), std::string::npos) << faults;
    EXPECT_NE(faults.find("cell (2, 2) stays empty"), std::string::npos) << faults;
    p->col = 2;
}

TEST_F(Validation, PieceOutsideTheUsedArea) {
    CandySprite* p = piece(0, 0);
    p->row = 5;
    EXPECT_NE(board()->validateAtRest().find("no cell of the used area"), std::string::npos);
    p->row = 0;
}

// The cell index behind getCandy follows every way a piece changes cell or leaves the
// board; the walk over the piece list is the definition it must agree with.
TEST_F(Validation, CellIndexFollowsEveryChange) {
    Board* b = board();
    const auto agrees = [this] { return indexAgrees(); };
    CandySprite* moved = piece(2, 2);
    CandySprite* stays = piece(2, 1);
    moved->col = 1;  // two claim (2, 1): the first in the piece list answers
    EXPECT_TRUE(agrees());
    EXPECT_EQ(b->getCandy(2, 2), nullptr);
    std::swap(moved->col, stays->col);
    EXPECT_TRUE(agrees());
    moved->col = 2;
    stays->col = 1;
    EXPECT_EQ(b->getCandy(2, 2), moved);
    EXPECT_EQ(b->getCandy(2, 1), stays);

    CandySprite* gone = piece(0, 0);
    gone->destroy();
    EXPECT_EQ(b->getCandy(0, 0), nullptr);
    EXPECT_TRUE(agrees());
    b->addChildCandy(gone);
    EXPECT_EQ(b->getCandy(0, 0), gone);
}

// Swap validation swaps two pieces and back for every pair; the index follows in place when
// each is alone on its cell, and must not when a cell is claimed twice.
TEST_F(Validation, CellIndexFollowsTentativeSwaps) {
    Board* b = board();
    CandySprite* left = piece(1, 0);
    CandySprite* right = piece(1, 1);
    b->swapCandiesInternal(left, right);
    EXPECT_EQ(b->getCandy(1, 0), right);
    EXPECT_EQ(b->getCandy(1, 1), left);
    EXPECT_TRUE(indexAgrees());
    b->swapCandiesInternal(left, right);
    EXPECT_TRUE(indexAgrees());

    // A piece early in the list joins (1, 1): it answers for the cell, the piece that was
    // there stays behind it. Swapped away, the cell must go to the one left, not the arrival.
    CandySprite* crowding = piece(0, 1);
    CandySprite* owner = piece(1, 1);
    CandySprite* neighbour = piece(1, 2);
    crowding->row = 1;
    ASSERT_EQ(b->getCandy(1, 1), crowding);
    b->swapCandiesInternal(crowding, neighbour);
    EXPECT_EQ(b->getCandy(1, 1), owner);
    EXPECT_TRUE(indexAgrees());
    b->swapCandiesInternal(crowding, neighbour);
    EXPECT_TRUE(indexAgrees());
    crowding->row = 0;
    EXPECT_TRUE(indexAgrees());

    // Every tentative swap of the settled board leaves the index as a rebuild would.
    for (std::int32_t r = 0; r < b->rows; ++r) {
        for (std::int32_t c = 0; c < b->cols; ++c) {
            for (const Direction dir : {Direction::Right, Direction::Down}) {
                CandySprite* other = nullptr;
                b->canSwapCandies({r, c}, dir, &other, false, false);
                EXPECT_TRUE(indexAgrees()) << r << "," << c;
            }
        }
    }
    EXPECT_EQ(b->validateAtRest(), "");
}

}  // namespace
