// The idle hint in the running turn loop: when it comes, how it moves, what clears it.
#include "HintTestSupport.h"
#include "game/flow/TargetBar.h"

namespace hinttest {
namespace {

// One move only: yellow (0, 1) down into the reds of row 0.
constexpr const char* kOneMove = R"(
    r y r b
    g r g y
    b o b o
)";

class HintDisplay : public HintTest {
protected:
    void SetUp() override {
        HintTest::SetUp();
        ASSERT_TRUE(build(kOneMove)) << lastError();
        ASSERT_TRUE(runUntilRest());
        // Count the idle time from here.
        board()->idleTime = 0;
        app().audio().clear();
    }

    // The hint on show: its sound has played. (The no-move check at 1 s already finds the
    // hinted swap, but shows nothing.)
    bool hinted() { return played(kHintSound) > 0; }
};

TEST_F(HintDisplay, ComesAfterThreeSecondsOfRestAndAgainEveryThree) {
    const std::string before = print();
    advance(1.1f);
    EXPECT_EQ(board()->hintPiece, piece(0, 1));
    EXPECT_EQ(piece(0, 1)->getNumberOfRunningActions(), 0u);
    const double first = secondsUntil([&] { return hinted(); }, 5.0f) + 1.1;
    EXPECT_NEAR(first, 3.0, 0.05);
    EXPECT_EQ(board()->hintPiece, piece(0, 1));
    EXPECT_EQ(board()->hintTarget, piece(1, 1));
    EXPECT_EQ(played(kHintSound), 1u);
    EXPECT_EQ(played(kShuffleSound), 0u);
    // The next one is cleared and shown again three seconds later.
    const double second = secondsUntil([&] { return played(kHintSound) == 2; }, 5.0f);
    EXPECT_NEAR(second, 3.0, 0.05);
    EXPECT_TRUE(hinted());
    // The hint changes nothing on the board.
    EXPECT_EQ(print(), before);
}

TEST_F(HintDisplay, WigglesBothPiecesTowardsEachOtherAndSettles) {
    ASSERT_GE(secondsUntil([&] { return hinted(); }, 5.0f), 0);
    CandySprite* dragged = board()->hintPiece;
    CandySprite* target = board()->hintTarget;
    const float normal = board()->pieceScale;
    // Tilted and grown after the first step, leaning the other way after the third.
    advance(0.2f);
    EXPECT_NEAR(dragged->getRotation(), 30.0f, 3.0f);
    EXPECT_NEAR(target->getRotation(), -30.0f, 3.0f);
    EXPECT_NEAR(dragged->getScaleX(), normal * 1.2f, 0.02f);
    EXPECT_NEAR(target->getScaleY(), normal * 1.2f, 0.02f);
    advance(0.4f);
    EXPECT_NEAR(dragged->getRotation(), -30.0f, 3.0f);
    EXPECT_NEAR(target->getRotation(), 30.0f, 3.0f);
    // Back untilted at the normal scale 0.8 s after it began, in their own cells, idle.
    advance(0.25f);
    EXPECT_TRUE(settled(dragged));
    EXPECT_TRUE(settled(target));
    EXPECT_EQ(dragged->state, CandyState::Idle);
    EXPECT_EQ(target->state, CandyState::Idle);
}

TEST_F(HintDisplay, ATouchStopsItAndResetsThePiecesAtOnce) {
    ASSERT_GE(secondsUntil([&] { return hinted(); }, 5.0f), 0);
    CandySprite* dragged = board()->hintPiece;
    CandySprite* target = board()->hintTarget;
    advance(0.3f);
    ASSERT_NE(dragged->getRotation(), 0.0f);
    // A touch anywhere on the board, even one that selects nothing that can move.
    app().touchBegan(cellPoint(2, 3));
    EXPECT_EQ(board()->hintPiece, nullptr);
    EXPECT_EQ(board()->hintTarget, nullptr);
    EXPECT_TRUE(settled(dragged));
    EXPECT_TRUE(settled(target));
    touchEnded();
    // The touch started the idle time again: no new hint for three seconds.
    advance(2.9f);
    EXPECT_EQ(played(kHintSound), 1u);
}

TEST_F(HintDisplay, TheHintedSwapIsTheOneThePlayerCanMake) {
    ASSERT_GE(secondsUntil([&] { return hinted(); }, 5.0f), 0);
    const CandySprite* dragged = board()->hintPiece;
    const Direction dir = board()->getDirection(dragged->getCell(), board()->hintTarget->getCell());
    ASSERT_NE(dir, Direction::None);
    const std::int32_t movesBefore = level()->movesLeft;
    EXPECT_TRUE(drag(dragged->row, dragged->col, dir));
    ASSERT_TRUE(runUntilRest());
    // The swap was taken (a refused one costs nothing) and the reds of row 0 exploded.
    EXPECT_EQ(level()->movesLeft, movesBefore - 1);
    EXPECT_GT(targetBar()->getScore(), 0);
}

// A hinted piece that leaves the board (a per-move step, a conversion) is never touched
// again, even once its grace time is over and the factory has let it go.
TEST_F(HintTest, AHintedPieceThatDiesIsLeftAlone) {
    buildStill(kOneMove);
    ASSERT_TRUE(board()->canBeShowHint());
    CandySprite* doomed = board()->hintPiece;
    CandySprite* partner = board()->hintTarget;
    board()->showHints();
    board()->explodeCandy(doomed, ExplosionReason::ByDefault, false);
    advance(CandySprite::kAfterDeathLifetime + 0.5f);
    app().audio().clear();
    board()->showHints();
    EXPECT_EQ(played(kHintSound), 0u);
    board()->clearHints(true);
    EXPECT_EQ(board()->hintPiece, nullptr);
    EXPECT_TRUE(settled(partner));
}

TEST_F(HintTest, ClearingWithoutForgettingKeepsTheReferences) {
    buildStill(kOneMove);
    ASSERT_TRUE(board()->canBeShowHint());
    board()->showHints();
    advance(0.1f);
    board()->clearHints(false);
    EXPECT_EQ(board()->hintPiece, piece(0, 1));
    EXPECT_EQ(board()->hintTarget, piece(1, 1));
    EXPECT_TRUE(settled(piece(0, 1)));
    EXPECT_TRUE(settled(piece(1, 1)));
}

// While the tutorial holds the player to its cells there is neither a hint nor a shuffle,
// whether the board has a move or not.
TEST_F(HintTest, NothingDuringTheTutorial) {
    const char* boards[] = {
        "T1r T1y r b\ng T1r g y\nb o b o\n",
        "T1r T1g r g\nb y b y\nr g r g\nb y b y\n",
    };
    for (const char* grid : boards) {
        SCOPED_TRACE(grid);
        ASSERT_TRUE(build(grid)) << lastError();
        ASSERT_TRUE(board()->tutorialActive);
        app().audio().clear();
        const std::string before = print();
        advance(8.0f);
        EXPECT_EQ(played(kHintSound), 0u);
        EXPECT_EQ(played(kShuffleSound), 0u);
        EXPECT_EQ(board()->hintPiece, nullptr);
        EXPECT_EQ(print(), before);
    }
}

}  // namespace
}  // namespace hinttest
