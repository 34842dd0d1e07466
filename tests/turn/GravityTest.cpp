// Which piece fills which empty cell and along which cells it travels.
#include "TurnTestSupport.h"
#include "game/base/Math.h"
#include "game/board/BoardMap.h"

namespace {

using turntest::TurnTest;

class Gravity : public TurnTest {
protected:
    // One simulation on the built board; the pieces keep their paths (nothing starts).
    void simulate() {
        board()->buildBoardMap();
        board()->simulateDrop();
    }

    static std::vector<IntVec2> pathOf(const CandySprite* piece) {
        std::vector<IntVec2> cells;
        for (const IntVec2* step : piece->path) {
            cells.push_back(*step);
        }
        return cells;
    }

    // The piece that now claims (row, col) and was standing on `from` before.
    CandySprite* movedTo(CandySprite* before, std::int32_t row, std::int32_t col) {
        EXPECT_EQ(before->row, row);
        EXPECT_EQ(before->col, col);
        return before;
    }
};

TEST_F(Gravity, MapValuesByCellAndPiece) {
    buildStill(R"(
        r   .   #   92
        g&  -   Sb  y
    )");
    board()->buildBoardMap();
    EXPECT_EQ(g_boardMap[0][0], boardmap::kPiece);
    EXPECT_EQ(g_boardMap[0][1], boardmap::kPassThrough);
    EXPECT_EQ(g_boardMap[0][2], boardmap::kWall);
    EXPECT_EQ(g_boardMap[0][3], boardmap::kWall);  // a block does not move
    EXPECT_EQ(g_boardMap[1][0], boardmap::kWall);  // chains hold the candy
    EXPECT_EQ(g_boardMap[1][1], boardmap::kEmpty);
    EXPECT_EQ(g_boardMap[1][2], boardmap::kPiece);
    EXPECT_EQ(g_boardMap[2][0], boardmap::kWall);  // outside the used area
    EXPECT_EQ(g_boardMap[0][4], boardmap::kWall);
    board()->composeDropBlock(1, 3, toCandyId(21), 0.3f);
    board()->buildBoardMap();
    EXPECT_EQ(g_boardMap[1][3], boardmap::kWall);
}

TEST_F(Gravity, PieceFallsThroughAPassableHole) {
    buildStill(R"(
        Sr
        .
        -
    )");
    CandySprite* red = piece(0, 0);
    simulate();
    movedTo(red, 2, 0);
    EXPECT_EQ(pathOf(red), (std::vector<IntVec2>{{1, 0}, {2, 0}}));
    EXPECT_EQ(red->delaySteps, 0);
    // The source fed its own cell.
    ASSERT_NE(piece(0, 0), nullptr);
    EXPECT_EQ(piece(0, 0)->delaySteps, 1);
    EXPECT_EQ(pathOf(piece(0, 0)), (std::vector<IntVec2>{{0, 0}}));
}

TEST_F(Gravity, NothingFallsThroughABlockingHole) {
    buildStill(R"(
        Sr
        #
        -
    )");
    simulate();
    EXPECT_EQ(piece(2, 0), nullptr);
    EXPECT_EQ(g_boardMap[2][0], boardmap::kEmpty);
    EXPECT_EQ(piece(0, 0)->row, 0);
    EXPECT_TRUE(piece(0, 0)->path.empty());
}

// Below a chained candy nothing falls straight down; a neighbour column supplies the
// cell diagonally and then refills from its own source.
TEST_F(Gravity, CellBelowAWallIsFilledDiagonally) {
    buildStill(R"(
        Sr  Sy  Sb
        g   r&  g
        b   -   y
    )");
    CandySprite* left = piece(1, 0);
    CandySprite* right = piece(1, 2);
    simulate();
    ASSERT_NE(piece(2, 1), nullptr);
    CandySprite* filler = piece(2, 1);
    EXPECT_TRUE(filler == left || filler == right);
    EXPECT_EQ(pathOf(filler), (std::vector<IntVec2>{{2, 1}}));
    // Its column closed up behind it and the source made one new piece.
    const std::int32_t col = filler == left ? 0 : 2;
    EXPECT_NE(piece(1, col), nullptr);
    EXPECT_NE(piece(0, col), nullptr);
    EXPECT_EQ(piece(0, col)->delaySteps, 1);
    EXPECT_EQ(piece(1, 1)->path.count(), 0);
}

TEST_F(Gravity, EachEmptyCellDrawsItsOwnSide) {
    int fromLeft = 0;
    int fromRight = 0;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        buildStill(R"(
            g   r&  y
            b   -   g
        )");
        CandySprite* left = piece(0, 0);
        Math::seed(seed);
        simulate();
        (piece(1, 1) == left ? fromLeft : fromRight) += 1;
        advance(3.0f);
    }
    EXPECT_GT(fromLeft, 0);
    EXPECT_GT(fromRight, 0);
}

TEST_F(Gravity, PortalTakesThePieceFromAboveItsEntry) {
    buildStill(R"(
        Sr      Sg
        10:150  y
        b       100:150
    )");
    CandySprite* red = piece(0, 0);
    ASSERT_EQ(cell(2, 1)->holePair, cell(1, 0));
    simulate();
    movedTo(red, 2, 1);
    EXPECT_EQ(pathOf(red), (std::vector<IntVec2>{{1, 0}, {2, 1}}));
    // The entry and the source cell above it are fed by the source, one after another.
    ASSERT_NE(piece(1, 0), nullptr);
    ASSERT_NE(piece(0, 0), nullptr);
    EXPECT_EQ(piece(1, 0)->delaySteps, 1);
    EXPECT_EQ(piece(0, 0)->delaySteps, 2);
    EXPECT_EQ(piece(1, 1)->row, 1);  // the yellow above the exit stays
}

TEST_F(Gravity, SourceReservesWithGrowingDelaysDeepestFirst) {
    buildStill(R"(
        S-  g
        -   b
        -   g
    )");
    simulate();
    for (std::int32_t row = 0; row < 3; ++row) {
        ASSERT_NE(piece(row, 0), nullptr) << row;
        EXPECT_EQ(piece(row, 0)->delaySteps, 3 - row) << row;
        EXPECT_EQ(pathOf(piece(row, 0)).front(), (IntVec2{0, 0}));
        EXPECT_EQ(pathOf(piece(row, 0)).back(), (IntVec2{row, 0}));
    }
    ASSERT_EQ(cell(0, 0)->source->reserved.count(), 3);
    EXPECT_EQ(cell(0, 0)->source->reserved[0], piece(2, 0));
}

// The new pieces enter one after another, 0.1 s apart, and end at their cell centres.
TEST_F(Gravity, RefillComesToRestAtTheCellCentres) {
    buildStill(R"(
        S-  g
        -   b
        -   g
    )");
    board()->turnState = Board::StatePlay;
    ASSERT_TRUE(board()->dropCandies());
    EXPECT_EQ(piece(2, 0)->state, CandyState::Moving);
    ASSERT_TRUE(runUntilRest(5.0f));
    EXPECT_EQ(board()->validateAtRest(), "");
}

TEST_F(Gravity, NothingDropsWhileAnimating) {
    buildStill(R"(
        Sr
        -
    )");
    board()->turnState = Board::StateAnimating;
    EXPECT_FALSE(board()->dropCandies());
    EXPECT_EQ(piece(0, 0)->row, 0);
    EXPECT_EQ(piece(1, 0), nullptr);
}

TEST_F(Gravity, DropBlockAreasByKind) {
    struct Case {
        std::int32_t id;
        std::vector<IntVec2> closed;
    };
    const std::vector<Case> cases = {
        {11, {{1, 0}, {1, 1}, {1, 2}}},
        {23, {{0, 1}, {1, 1}, {2, 1}}},
        {44, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
        {35, {{0, 0}, {0, 2}, {1, 1}, {2, 0}, {2, 2}}},
        {91, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        buildStill(R"(
            r  g  b
            g  b  r
            b  r  g
        )");
        board()->composeDropBlock(1, 1, toCandyId(c.id), 0.3f);
        std::vector<IntVec2> closed;
        for (std::int32_t r = 0; r < 3; ++r) {
            for (std::int32_t col = 0; col < 3; ++col) {
                if (board()->dropBlockTimers[r][col] > 0) {
                    closed.push_back({r, col});
                }
            }
        }
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(board()->bDropBlockExist(), !c.closed.empty());
        advance(3.0f);
    }
}

// A longer blast over the same cells extends the block; a shorter one does not cut it.
TEST_F(Gravity, DropBlocksOnlyGrow) {
    buildStill(R"(
        r  g  b
        g  b  r
        b  r  g
    )");
    const auto xbomb = CandyAndTargetID::TBomb + 1;
    board()->composeDropBlock(1, 1, toCandyId(xbomb), 0.2f);
    board()->composeDropBlock(1, 1, toCandyId(xbomb), 0.1f);
    EXPECT_FLOAT_EQ(board()->dropBlockTimers[0][0], 0.2f);
    board()->composeDropBlock(1, 1, toCandyId(xbomb), 0.5f);
    EXPECT_FLOAT_EQ(board()->dropBlockTimers[2][2], 0.5f);
    board()->updateDropBlock(0.45f);
    EXPECT_TRUE(board()->bDropBlockExist());
    board()->updateDropBlock(0.1f);
    EXPECT_FALSE(board()->bDropBlockExist());
    EXPECT_EQ(board()->dropBlockTimers[2][2], 0.0f);
    board()->composeDropBlock(1, 1, toCandyId(xbomb), 0.5f);
    board()->resetDropBlock();
    EXPECT_FALSE(board()->bDropBlockExist());
}

// While a blast's drop block runs, the cleared cells of the diagonals stay empty; the
// fall starts in the first frame after the block has run out.
TEST_F(Gravity, FallWaitsForTheDropBlock) {
    ASSERT_TRUE(build(R"(
        Sr  g   b
        y   b   r
        b   y   g
    )")) << lastError();
    ASSERT_TRUE(runUntilRest());
    board()->composeDropBlock(1, 1, toCandyId(32), 0.2f);
    board()->explodeCandy(piece(2, 0), ExplosionReason::ByDefault, false);
    ASSERT_EQ(piece(2, 0), nullptr);
    advance(0.15f);
    EXPECT_EQ(piece(2, 0), nullptr);
    EXPECT_EQ(piece(1, 0)->state, CandyState::Idle);
    advance(0.1f);
    ASSERT_NE(piece(2, 0), nullptr);
    ASSERT_TRUE(runUntilRest());
    EXPECT_EQ(board()->validateAtRest(), "");
}

}  // namespace
