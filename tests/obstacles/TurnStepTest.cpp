// The steps between turns that change the board: packages counting down, snakes jumping
// and marks revealed once the cells under them are clear.
#include "ObstacleTestSupport.h"
#include "game/board/Level.h"
#include "game/candies/MarkCandySprite.h"
#include "game/candies/PackageCandySprite.h"
#include "game/candies/SnakeCandySprite.h"

namespace {

using obstacletest::ObstacleTest;
using Reason = ExplosionReason;

using TurnStep = ObstacleTest;

SnakeCandySprite* snakeOn(const Cell* cell) {
    for (CandySprite* overlay : cell->fixedPieces) {
        if (auto* snake = dynamic_cast<SnakeCandySprite*>(overlay)) {
            return snake;
        }
    }
    return nullptr;
}

TEST_F(TurnStep, APackageLeftAloneFreezesItsCandyAfterFourTurns) {
    buildStill(R"(
        r$  g
    )");
    CandySprite* candy = piece(0, 0);
    auto* package = dynamic_cast<PackageCandySprite*>(candy->cover);
    ASSERT_NE(package, nullptr);
    for (std::int32_t depth : {3, 2, 1}) {
        board()->resetCicleFlags();
        EXPECT_TRUE(board()->processWithPackage());
        EXPECT_FALSE(board()->processWithPackage());  // once per turn
        EXPECT_EQ(package->depth, depth);
        EXPECT_TRUE(candy->isCovered());
        EXPECT_FALSE(cell(0, 0)->isFrozen);
    }
    board()->resetCicleFlags();
    board()->processWithPackage();
    EXPECT_TRUE(cell(0, 0)->isFrozen);
    EXPECT_EQ(topOverlay(0, 0), 104);
    EXPECT_FALSE(candy->isCovered());
    EXPECT_EQ(candy->cover, nullptr);
    EXPECT_EQ(kind(0, 0), 1);
    // The frost shows once the freezing effect is over.
    CandySprite* frost = cell(0, 0)->fixedPieces[0];
    EXPECT_FALSE(frost->isVisible());
    advance(1.5f);
    EXPECT_TRUE(frost->isVisible());
}

// Inside a holder the package still counts down; when it freezes its piece the holder
// stays the piece's cover and holds it until its own three hits.
TEST_F(TurnStep, PackageUnderAHolderCountsDownAndLeavesTheHolder) {
    buildStill(R"(
        0:6001  g
    )");
    CandySprite* candy = piece(0, 0);
    CandySprite* holder = candy->cover;
    ASSERT_NE(holder, nullptr);
    for (int turn = 0; turn < 4; ++turn) {
        board()->resetCicleFlags();
        board()->processWithPackage();
    }
    EXPECT_TRUE(cell(0, 0)->isFrozen);
    EXPECT_EQ(candy->wrapped, 0);
    EXPECT_EQ(candy->cover, holder);
    EXPECT_EQ(candy->toothLayers, 3);
}

TEST_F(TurnStep, PackageCountdownPlaysItsTimeline) {
    buildStill(R"(
        r$  g
    )");
    auto* package = dynamic_cast<PackageCandySprite*>(piece(0, 0)->cover);
    ASSERT_NE(package, nullptr);
    ASSERT_NE(package->timeline, nullptr);
    EXPECT_TRUE(package->timeline->isLooping());  // "normal"
    package->decreaseDepth();
    EXPECT_TRUE(package->timeline->isPlaying());
    EXPECT_FALSE(package->timeline->isLooping());
}

TEST_F(TurnStep, AHitSnakeJumpsToAPlainCandyBetweenTurns) {
    buildStill(R"(
        r~  g  92
    )");
    SnakeCandySprite* snake = snakeOn(cell(0, 0));
    ASSERT_NE(snake, nullptr);
    EXPECT_FALSE(board()->processWithSnake());  // not hit: it stays
    hit(0, 0, Reason::BySpecial);
    ASSERT_TRUE(snake->wasHit);
    EXPECT_EQ(kind(0, 0), 1);  // the snake shielded its candy
    const std::int32_t start = score();
    EXPECT_TRUE(board()->processWithSnake());
    EXPECT_FALSE(snake->wasHit);
    // The only free plain candy is the green.
    EXPECT_FALSE(cell(0, 0)->hasSnake);
    EXPECT_TRUE(cell(0, 1)->hasSnake);
    EXPECT_EQ(snake->col, 1);
    EXPECT_EQ(score() - start, 50);
    advance(0.6f);
    EXPECT_EQ(snakeOn(cell(0, 0)), nullptr);
    EXPECT_EQ(snakeOn(cell(0, 1)), snake);
    EXPECT_FALSE(board()->processWithSnake());
}

// The jump happens on its own once the board is at rest; the board is busy until the snake
// has landed, so neither a finger nor a wait for rest can catch it in the air.
TEST_F(TurnStep, APlayerTouchingWhileAHitSnakeJumpsIsRefusedUntilItLands) {
    ASSERT_TRUE(build(R"(
        r~  g  92  y
        b   y  92  g
    )")) << lastError();
    ASSERT_TRUE(runUntilRest()) << print();
    SnakeCandySprite* snake = snakeOn(cell(0, 0));
    ASSERT_NE(snake, nullptr);
    hit(0, 0, Reason::BySpecial);
    step();  // the board at rest runs its steps: the snake sets off
    ASSERT_FALSE(snake->wasHit);
    const IntVec2 target{snake->row, snake->col};
    ASSERT_FALSE(target == (IntVec2{0, 0}));
    // A free candy the snake is not heading for.
    const IntVec2 touched = target == IntVec2{1, 1} ? IntVec2{1, 3} : IntVec2{1, 1};
    EXPECT_FALSE(board()->isAtRest());
    EXPECT_FALSE(touchBegan(touched.row, touched.col)) << "a touch taken mid-jump";
    touchEnded();
    ASSERT_TRUE(runUntilRest()) << print();
    EXPECT_EQ(snakeOn(cell(target.row, target.col)), snake) << "rest declared mid-jump";
    EXPECT_EQ(snakeOn(cell(0, 0)), nullptr);
    EXPECT_EQ(snake->getPosition(), board()->getCellCenter(target.row, target.col));
    EXPECT_EQ(board()->validateAtRest(), "") << print();
    EXPECT_TRUE(touchBegan(touched.row, touched.col));
    touchEnded();
}

TEST_F(TurnStep, ASnakeWithNowhereToGoStaysAndForgetsTheHit) {
    buildStill(R"(
        r~  92  g&
    )");
    SnakeCandySprite* snake = snakeOn(cell(0, 0));
    ASSERT_NE(snake, nullptr);
    hit(0, 0, Reason::BySpecial);
    EXPECT_FALSE(board()->processWithSnake());
    EXPECT_FALSE(snake->wasHit);
    EXPECT_TRUE(cell(0, 0)->hasSnake);
    EXPECT_EQ(snakeOn(cell(0, 0)), snake);
}

TEST_F(TurnStep, AMarkIsRevealedWhenItsLastCellLosesItsJelly) {
    boardtest::LevelSettings settings;
    settings.targets = {{1, 5}};
    // A 2 x 2 mark over the top-left square; the yellow at (1, 1) lies under jelly.
    buildStill(R"(
        3000000:1  g         b
        b          0:100002  r
        g          r         y
    )",
               settings);
    ASSERT_TRUE(targetBar()->initWithLevel(level()));
    targetBar()->setBoard(board());
    ASSERT_EQ(board()->marks.count(), 1);
    auto* mark = dynamic_cast<MarkCandySprite*>(board()->marks[0]);
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(mark->cells.count(), 4);
    board()->processWithMark();
    EXPECT_EQ(board()->marks.count(), 1);
    hit(1, 1, Reason::BySpecial);
    ASSERT_EQ(cell(1, 1)->jelly, 0);
    board()->processWithMark();
    EXPECT_EQ(board()->marks.count(), 0);
    EXPECT_EQ(level()->targetsLeft[0].count, 4);
    EXPECT_EQ(played("mark_cleared.ogg"), 1);
    for (const Cell* covered : mark->cells) {
        EXPECT_EQ(covered->markType, 0);
    }
    // It wobbles, swells, leaves for the effect layer and flies to the bar.
    advance(1.2f);
    EXPECT_EQ(mark->getParent(), board()->effectLayer);
    EXPECT_EQ(targetBar()->getShownRemaining(0), 5);
    advance(1.0f);
    EXPECT_EQ(targetBar()->getShownRemaining(0), 4);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(mark->getParent(), nullptr);
    EXPECT_EQ(mark->getPosition(), board()->content->convertToNodeSpace({369, 1219}));
}

TEST_F(TurnStep, MarksStayWhileAnyCellIsCovered) {
    buildStill(R"(
        3000000:1  g   b
        b&         y   r
    )");
    for (int i = 0; i < 3; ++i) {
        board()->processWithMark();
    }
    EXPECT_EQ(board()->marks.count(), 1);
    EXPECT_EQ(cell(0, 0)->markType, 3);
}

}  // namespace
