// Frost and seeds spread by one cell per move, unless one of them broke during it.
#include <utility>

#include "ObstacleTestSupport.h"
#include "engine/content/Sprite.h"

namespace {

using obstacletest::ObstacleTest;
using Reason = ExplosionReason;

using SpreadStep = ObstacleTest;

// A new turn for the once-per-turn steps, as a committed swap starts one.
void newTurn(Board& board) {
    board.resetCicleFlags();
}

TEST_F(SpreadStep, FrostSpreadsToOneNeighbourOncePerTurn) {
    buildStill(R"(
        r   g  b  y
        y*  b  r  g
        g   r  y  b
    )");
    newTurn(*board());
    EXPECT_TRUE(board()->processWithFrozen());
    EXPECT_EQ(frozenCells(), 2);
    EXPECT_EQ(played("goo_appear.ogg"), 1);
    // The new frost touches the old one and lies on the cell as an overlay.
    const bool nextToOld = cell(0, 0)->isFrozen || cell(2, 0)->isFrozen || cell(1, 1)->isFrozen;
    EXPECT_TRUE(nextToOld);
    for (const IntVec2 at : {IntVec2{0, 0}, IntVec2{2, 0}, IntVec2{1, 1}}) {
        if (cell(at.row, at.col)->isFrozen) {
            EXPECT_EQ(topOverlay(at.row, at.col), 104);
        }
    }
    // Later calls of the same turn do nothing.
    EXPECT_FALSE(board()->processWithFrozen());
    EXPECT_EQ(frozenCells(), 2);
}

TEST_F(SpreadStep, BreakingFrostStopsTheSpreadOfThatTurn) {
    buildStill(R"(
        r*  g  b  y
        y*  b  r  g
        g   r  y  b
    )");
    hit(0, 0, Reason::BySpecial);
    ASSERT_TRUE(board()->frozenBrokenThisTurn);
    newTurn(*board());
    EXPECT_TRUE(board()->processWithFrozen());
    EXPECT_EQ(frozenCells(), 1);
    EXPECT_FALSE(board()->frozenBrokenThisTurn);
    // The next turn spreads again.
    newTurn(*board());
    board()->processWithFrozen();
    EXPECT_EQ(frozenCells(), 2);
}

TEST_F(SpreadStep, FrostUnderChainsDoesNotSpread) {
    buildStill(R"(
        r   g  b
        y*& b  r
        g   r  y
    )");
    for (int turn = 0; turn < 5; ++turn) {
        newTurn(*board());
        EXPECT_TRUE(board()->processWithFrozen());
    }
    EXPECT_EQ(frozenCells(), 1);
}

TEST_F(SpreadStep, FrostSkipsObstaclesCoveredAndBlockedPieces) {
    buildStill(R"(
        92  r$  g
        y*  b&  p
        r%  97  y
    )");
    newTurn(*board());
    board()->processWithFrozen();
    EXPECT_EQ(frozenCells(), 1);
}

TEST_F(SpreadStep, FrostCatchesSpecialsButNotOtherKinds) {
    buildStill(R"(
        y*  rH  K
    )");
    newTurn(*board());
    board()->processWithFrozen();
    EXPECT_TRUE(cell(0, 1)->isFrozen);
    newTurn(*board());
    board()->processWithFrozen();
    EXPECT_FALSE(cell(0, 2)->isFrozen);
}

TEST_F(SpreadStep, ABoardWithoutFrostHasNothingToSpread) {
    buildStill(R"(
        r  g
    )");
    board()->frozenBrokenThisTurn = true;
    newTurn(*board());
    EXPECT_FALSE(board()->processWithFrozen());  // done at once, no frame to wait
    EXPECT_TRUE(board()->frozenStepDone);
    EXPECT_EQ(frozenCells(), 0);
    EXPECT_FALSE(board()->frozenBrokenThisTurn);
}

TEST_F(SpreadStep, FrostSpreadsAtTheEndOfARealMove) {
    ASSERT_TRUE(build(R"(
        p   g   b  r  y
        g*  p   y  b  y
        b   y   r  y  g
    )")) << lastError();
    board()->frozenBrokenThisTurn = true;      // broken before the move: this move still spreads
    ASSERT_TRUE(drag(1, 3, Direction::Down));  // three yellows in row 1, away from the frost
    ASSERT_TRUE(runUntilRest());
    EXPECT_EQ(kind(1, 2), 3);  // the yellows exploded; the blue above fell in
    EXPECT_EQ(frozenCells(), 2);
}

TEST_F(SpreadStep, SeedsSpreadOntoNeighbouringGround) {
    buildStill(R"(
        102s  103  r
        g     102  y
    )");
    newTurn(*board());
    EXPECT_TRUE(board()->processWithSeed());
    // Only (0, 1) touches a seed yet.
    EXPECT_TRUE(cell(0, 1)->hasSeed);
    EXPECT_FALSE(cell(1, 1)->hasSeed);
    EXPECT_EQ(topOverlay(0, 1), 133);
    EXPECT_FALSE(board()->processWithSeed());
    newTurn(*board());
    board()->processWithSeed();
    EXPECT_TRUE(cell(1, 1)->hasSeed);
    // Candies never take seeds.
    newTurn(*board());
    board()->processWithSeed();
    EXPECT_FALSE(cell(1, 0)->hasSeed);
    EXPECT_FALSE(cell(0, 2)->hasSeed);
}

TEST_F(SpreadStep, BreakingASeedStopsTheSpreadOfThatTurn) {
    buildStill(R"(
        102s  102s  102
    )");
    hit(0, 0, Reason::BySpecial);
    EXPECT_FALSE(cell(0, 0)->hasSeed);
    ASSERT_TRUE(board()->seedBrokenThisTurn);
    newTurn(*board());
    board()->processWithSeed();
    EXPECT_FALSE(cell(0, 2)->hasSeed);
    EXPECT_FALSE(board()->seedBrokenThisTurn);
}

// Whether anything of `node` is drawn: shown all the way down and not faded out.
bool drawsSomething(const engine::Node& node) {
    if (!node.isVisible()) {
        return false;
    }
    if (dynamic_cast<const engine::Sprite*>(&node) && node.getDisplayedOpacity() > 0 &&
        node.getChildren().empty()) {
        return true;
    }
    for (const engine::Node* child : node.getChildren()) {
        if (drawsSomething(*child)) {
            return true;
        }
    }
    return false;
}

// A seed blocks its cell for as long as it lies there, so the player must go on seeing
// it: the one the level starts with and the one that spread, seconds later.
TEST_F(SpreadStep, SeedsStayInSightLongAfterTheyAppear) {
    buildStill(R"(
        102s  103  r
        g     102  y
    )");
    newTurn(*board());
    ASSERT_TRUE(board()->processWithSeed());
    advance(3.0f);
    for (const auto& [row, col] : {std::pair{0, 0}, std::pair{0, 1}}) {
        ASSERT_EQ(topOverlay(row, col), 133);
        const Cell* square = cell(row, col);
        const CandySprite* seed = square->fixedPieces[square->fixedPieces.count() - 1];
        EXPECT_TRUE(drawsSomething(*seed)) << "the seed of (" << row << ", " << col << ")";
    }
}

}  // namespace
