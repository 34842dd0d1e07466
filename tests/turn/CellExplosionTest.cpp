// Who takes an explosion delivered to a cell: its overlays, the cover of its piece or the
// piece itself.
#include "TurnTestSupport.h"

namespace {

using turntest::TurnTest;
using Reason = ExplosionReason;

using CellExplosion = TurnTest;

// Delivers single explosions to cells on a still board and checks which layer takes the hit. The
// outcome depends on the reason as well as on the layers: chains, frost, jelly, a snake or a cover
// may absorb a hit, ignore it or let it through to the piece. explode() delivers to the whole
// cell, while onCandyExplosion() and onNeighborCandyExplosion() are called directly to test one
// route on its own.
TEST_F(CellExplosion, SpecialOnAFrozenCandyBreaksTheIceOnly) {
    buildStill(R"(
        r   g
        b*  y
    )");
    ASSERT_TRUE(cell(1, 0)->isFrozen);
    cell(1, 0)->explode(Reason::BySpecial, false, CandyAndTargetID::None);
    EXPECT_FALSE(cell(1, 0)->isFrozen);
    EXPECT_TRUE(cell(1, 0)->fixedPieces.empty());
    ASSERT_EQ(kind(1, 0), 3);
    EXPECT_EQ(piece(1, 0)->state, CandyState::Idle);
}

TEST_F(CellExplosion, PlainExplosionOnDoubleJellyPeelsOneLayerAndHitsNeighbours) {
    buildStill(R"(
        g   92  y
        b   rJ  y
        g   b   g
    )");
    ASSERT_EQ(cell(1, 1)->jelly, 2);
    cell(1, 1)->explode(Reason::ByDefault, false, CandyAndTargetID::None);
    EXPECT_EQ(cell(1, 1)->jelly, 1);
    // What stays on the stack is alive: a jelly layer that died with the hit leaves it.
    for (const CandySprite* layer : cell(1, 1)->fixedPieces) {
        EXPECT_FALSE(layer->exploded);
    }
    // Unlike chains or frost, jelly does not shield: the same hit takes one layer and the candy as
    // well.
    EXPECT_EQ(kind(1, 1), 0);
    // The block above took the neighbour's hit; candies ignore it.
    EXPECT_EQ(kind(0, 1), 0);
    EXPECT_EQ(kind(1, 0), 3);
    EXPECT_EQ(kind(2, 1), 3);
}

TEST_F(CellExplosion, PlainExplosionIsTakenByChainsAndLeavesTheCandy) {
    buildStill(R"(
        r&  g
    )");
    cell(0, 0)->explode(Reason::ByDefault, false, CandyAndTargetID::None);
    // The chain uses up the hit, so a second one would be needed to reach the red.
    EXPECT_FALSE(cell(0, 0)->hasWire);
    EXPECT_EQ(kind(0, 0), 1);
}

TEST_F(CellExplosion, PlainExplosionLeavesFrostAndSeedsAlone) {
    buildStill(R"(
        r*  gs
    )");
    // Frost ignores a plain hit but still protects the candy from it; a special or an explosion
    // next door is what breaks it.
    cell(0, 0)->explode(Reason::ByDefault, false, CandyAndTargetID::None);
    cell(0, 1)->explode(Reason::ByDefault, false, CandyAndTargetID::None);
    EXPECT_TRUE(cell(0, 0)->isFrozen);
    EXPECT_TRUE(cell(0, 1)->hasSeed);
    EXPECT_EQ(kind(0, 0), 1);
    EXPECT_EQ(kind(0, 1), 4);
}

TEST_F(CellExplosion, CannonClearsTheWholeStack) {
    buildStill(R"(
        r&j*  g
    )");
    // One overlay for each of the three marks: chain, jelly and frost.
    ASSERT_EQ(cell(0, 0)->fixedPieces.count(), 3);
    // One cannon hit passes through all three overlays and removes the candy too, where a special
    // stops at the ice.
    cell(0, 0)->explode(Reason::ByCannon, false, CandyAndTargetID::None);
    EXPECT_TRUE(cell(0, 0)->fixedPieces.empty());
    EXPECT_FALSE(cell(0, 0)->hasWire);
    EXPECT_FALSE(cell(0, 0)->isFrozen);
    EXPECT_EQ(cell(0, 0)->jelly, 0);
    EXPECT_EQ(kind(0, 0), 0);
}

TEST_F(CellExplosion, CannonStopsAtASnake) {
    buildStill(R"(
        rj~  g
    )");
    const std::int32_t before = cell(0, 0)->fixedPieces.count();
    ASSERT_GE(before, 2);
    // Called on the overlay stack directly, so the candy below plays no part in the result.
    cell(0, 0)->onCandyExplosion(Reason::ByCannon);
    // The snake lies on top: it is flagged and shields the jelly beneath.
    EXPECT_EQ(cell(0, 0)->fixedPieces.count(), before);
    EXPECT_EQ(cell(0, 0)->jelly, 1);
}

TEST_F(CellExplosion, SpecialOnAnEmptyCellStillHitsItsOverlays) {
    buildStill(R"(
        -j  g
    )");
    // Jelly on an empty cell ignores a plain hit, and only the special that follows removes it.
    cell(0, 0)->explode(Reason::ByDefault, false, CandyAndTargetID::None);
    EXPECT_EQ(cell(0, 0)->jelly, 1);
    cell(0, 0)->explode(Reason::BySpecial, false, CandyAndTargetID::None);
    EXPECT_EQ(cell(0, 0)->jelly, 0);
    EXPECT_TRUE(cell(0, 0)->fixedPieces.empty());
}

TEST_F(CellExplosion, CoverTakesTheHitInsteadOfItsPiece) {
    buildStill(R"(
        r$  g
    )");
    ASSERT_TRUE(piece(0, 0)->isCovered());
    cell(0, 0)->explode(Reason::BySpecial, false, CandyAndTargetID::None);
    ASSERT_EQ(kind(0, 0), 1);
    EXPECT_EQ(piece(0, 0)->state, CandyState::Idle);
}

TEST_F(CellExplosion, NeighbourExplosionBreaksFrostAndSparesCandies) {
    buildStill(R"(
        r*  g
    )");
    // Both cells are told of the same blue neighbour. The frost goes, but the red under it and the
    // bare green stay.
    cell(0, 0)->onNeighborCandyExplosion(toCandyId(3));
    cell(0, 1)->onNeighborCandyExplosion(toCandyId(3));
    EXPECT_FALSE(cell(0, 0)->isFrozen);
    EXPECT_EQ(kind(0, 0), 1);
    EXPECT_EQ(kind(0, 1), 4);
}

TEST_F(CellExplosion, HolesIgnoreEverything) {
    buildStill(R"(
        #  g
    )");
    // Each reason is sent to the hole in turn, and the green beside it must survive them all.
    for (const Reason reason :
         {Reason::ByDefault, Reason::BySpecial, Reason::ByCannon, Reason::ByRubic}) {
        cell(0, 0)->explode(reason, false, CandyAndTargetID::None);
    }
    EXPECT_EQ(kind(0, 1), 4);
}

}  // namespace
