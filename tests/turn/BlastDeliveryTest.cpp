// Delayed delivery of blast explosions and chains of specials going off one by one.
#include "TurnTestSupport.h"

namespace {

using turntest::TurnTest;
using Reason = ExplosionReason;

using BlastDelivery = TurnTest;

// Steps the clock through explosions that were scheduled and not carried out at once. A delivery
// to a cell is counted in its column until it happens, and a chain sets off its specials one
// interval apart, waiting for one that is still moving. Each test looks shortly before or after a
// due time, so delays and advance() values have to be changed together.
TEST_F(BlastDelivery, CellExplodesAfterItsDelayCountedInItsColumn) {
    buildStill(R"(
        r  g  b
        g  b  r
    )");
    board()->deliverExplosion(cell(1, 2), Reason::BySpecial, 0.1f);
    board()->deliverExplosion(cell(0, 2), Reason::BySpecial, 0.3f);
    EXPECT_EQ(board()->columnExplosions[2], 2);
    EXPECT_EQ(kind(1, 2), 1);
    advance(0.15f);
    EXPECT_EQ(kind(1, 2), 0);
    EXPECT_EQ(kind(0, 2), 3);
    EXPECT_EQ(board()->columnExplosions[2], 1);
    advance(0.2f);
    EXPECT_EQ(kind(0, 2), 0);
    EXPECT_EQ(board()->columnExplosions[2], 0);
    EXPECT_EQ(board()->columnExplosions[1], 0);
}

TEST_F(BlastDelivery, ChainSetsOffOneSpecialPerInterval) {
    buildStill(R"(
        rH  g   b
        g   bV  r
        y   r   gT
    )");
    CandyList chain;
    chain.add(piece(0, 0));
    chain.add(piece(1, 1));
    board()->explodeBombingCandies(&chain, 0.0f, 0.2f, false);
    // The first special goes off during the call, as the start delay is 0; the second is due after
    // 0.2 s.
    EXPECT_EQ(kind(0, 0), 0);
    EXPECT_EQ(kind(1, 1), 23);
    advance(0.25f);
    EXPECT_EQ(kind(1, 1), 0);
    EXPECT_EQ(kind(2, 2), 34);  // not in the list
    advance(1.0f);
    EXPECT_EQ(kind(2, 2), 34);
}

// The lines clear row 0 and column 3; the chained special lies outside both and is never
// collected for the chain.
TEST_F(BlastDelivery, ChainOverTheWholeBoardSkipsShieldedSpecials) {
    buildStill(R"(
        rH  g   b   y
        g   b   y   r
        y   bV& r   g
        b   y   g   gV
    )");
    board()->explodeBombingCandies(nullptr, 0.0f, 0.1f, true);
    advance(1.0f);
    EXPECT_EQ(kind(0, 0), 0);
    EXPECT_EQ(kind(3, 3), 0);
    EXPECT_EQ(kind(2, 1), 23);
    EXPECT_TRUE(cell(2, 1)->hasWire);
}

TEST_F(BlastDelivery, ChainWaitsForItsSpecialsToBeFree) {
    buildStill(R"(
        rH  g
    )");
    CandyList chain;
    chain.add(piece(0, 0));
    // A moving piece holds the chain back even with no delay. Once its state is changed, the chain
    // tries again and explodes it within 0.15 s.
    piece(0, 0)->state = CandyState::Moving;
    board()->explodeBombingCandies(&chain, 0.0f, 0.1f, false);
    EXPECT_EQ(kind(0, 0), 11);
    piece(0, 0)->state = CandyState::Reserved;
    advance(0.15f);
    EXPECT_EQ(kind(0, 0), 0);
}

}  // namespace
