// Moves on the bar: counting a swap on the bar and the level, the few-moves warning, the
// squash animations and the extra moves after running out.

#include <gtest/gtest.h>

#include "engine/content/Label.h"
#include "game/base/SoundManager.h"
#include "targetbar/BarFixture.h"

namespace bartest {
namespace {

// Drives the move counter in two ways: through real swaps on a board, and by calling the bar's
// notifications directly. The bar keeps the number it shows and the level keeps its own, so the
// tests read both and also look at the actions running on the move label. Animations advance only
// when the test advances the board's clock, so the times passed to advance() decide which phase is
// seen.
constexpr const char* kMatchGrid = "y r r g\nr g b p\nb p y o\n";

// A swap that makes a three of reds on an otherwise quiet board.
void playOneSwap(BarFixture& f) {
    // The red at row 1, column 0 trades places with the yellow above it, so row 0 becomes r r r g.
    // A failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_TRUE(f.board.drag(1, 0, Direction::Up));
    ASSERT_TRUE(f.board.runUntilRest());
}

// Any running action counts, a squash as much as the tint, so a squash must have finished before
// this can tell whether the warning is on.
bool pulses(const engine::Label* label) {
    return label->getNumberOfRunningActions() > 0;
}

TEST(Moves, SwapIsCountedOnTheBarAndTheLevel) {
    BarFixture f;
    ASSERT_TRUE(f.build(kMatchGrid, settingsWith({{3, 10}}, 20))) << f.error();
    playOneSwap(f);
    EXPECT_EQ(f.level()->movesLeft, 19);
    EXPECT_EQ(f.bar->getShownMoves(), 19);
    EXPECT_EQ(f.bar->getMoveLabel()->getString(), "19");
    EXPECT_FALSE(pulses(f.bar->getMoveLabel()));
}

TEST(Moves, RefusedSwapIsNotCounted) {
    BarFixture f;
    ASSERT_TRUE(f.build("r y b\ng p o\nb o y\n", settingsWith({{3, 10}}, 20))) << f.error();
    // Row 0 would become y r b, which makes no line of three. The result of drag is left
    // unchecked, since only the counts matter here.
    f.board.drag(0, 0, Direction::Right);
    ASSERT_TRUE(f.board.runUntilRest());
    EXPECT_EQ(f.level()->movesLeft, 20);
    EXPECT_EQ(f.bar->getShownMoves(), 20);
}

TEST(Moves, FiveMovesLeftStartsThePulsingTintAndTheMusic) {
    BarFixture f;
    // Six moves at the start, so that a single swap lands exactly on five.
    ASSERT_TRUE(f.build(kMatchGrid, settingsWith({{3, 10}}, 6))) << f.error();
    playOneSwap(f);
    EXPECT_EQ(f.bar->getShownMoves(), 5);
    engine::Label* label = f.bar->getMoveLabel();
    ASSERT_TRUE(pulses(label));
    EXPECT_EQ(SoundManager::_currentMusicKind, SoundManager::kMusicFewMoves);
    // Every move restarts it: 1.5 s to red, then 1.5 s to pink, again and again.
    f.bar->notifyDecreaseMove();
    // The colour is read at the end of each leg; the tolerance of 4 leaves room for the clock not
    // landing exactly there.
    f.board.advance(1.5f);
    EXPECT_NEAR(label->getColor().r, 255, 4);
    EXPECT_NEAR(label->getColor().g, 0, 4);
    EXPECT_NEAR(label->getColor().b, 0, 4);
    f.board.advance(1.5f);
    EXPECT_NEAR(label->getColor().r, 234, 4);
    EXPECT_NEAR(label->getColor().b, 150, 4);
    f.board.advance(1.5f);
    EXPECT_NEAR(label->getColor().b, 0, 4);
}

TEST(Moves, KeepsPulsingAtZeroAndNeverShowsLessThanZero) {
    BarFixture f;
    ASSERT_TRUE(f.build("r y b\ng p o\nb o y\n", settingsWith({{3, 10}}, 1))) << f.error();
    // No swap is needed to spend a move. The level goes 1, 0, -1 over the two calls, while the bar
    // goes 1, 0, 0.
    f.bar->notifyDecreaseMove();
    EXPECT_EQ(f.bar->getShownMoves(), 0);
    EXPECT_TRUE(pulses(f.bar->getMoveLabel()));
    f.bar->notifyDecreaseMove();
    EXPECT_EQ(f.bar->getShownMoves(), 0);
    EXPECT_EQ(f.bar->getMoveLabel()->getString(), "0");
    EXPECT_EQ(f.level()->movesLeft, -1) << "the level counts every move spent";
    f.board.advance(10.0f);
    EXPECT_TRUE(pulses(f.bar->getMoveLabel()));
}

TEST(Moves, ShockSquashesTheLabelAndRestoresItsScale) {
    BarFixture f;
    ASSERT_TRUE(f.build("r y b\ng p o\nb o y\n")) << f.error();
    engine::Label* label = f.bar->getMoveLabel();
    const float sx = label->getScaleX();
    const float sy = label->getScaleY();
    // A colour other than white, so that the reset to white made by Shock can be seen.
    label->setColor({10, 20, 30});
    f.bar->Shock();
    EXPECT_EQ(label->getColor().r, 255);
    EXPECT_EQ(label->getColor().b, 255);
    // Half way through: wider by a fifth and flatter by a fifth. The second 0.1 s brings the scale
    // back.
    f.board.advance(0.1f);
    EXPECT_NEAR(label->getScaleX(), 1.2f * sx, 0.03f);
    EXPECT_NEAR(label->getScaleY(), 0.8f * sy, 0.03f);
    f.board.advance(0.1f);
    EXPECT_FLOAT_EQ(label->getScaleX(), sx);
    EXPECT_FLOAT_EQ(label->getScaleY(), sy);
    EXPECT_FALSE(pulses(label));
}

TEST(Moves, AddOneMoveAnimationRunsItsCallbackAfterTheSquash) {
    BarFixture f;
    ASSERT_TRUE(f.build("r y b\ng p o\nb o y\n")) << f.error();
    int calls = 0;
    f.bar->playAddOneMoveAnim([&calls] { ++calls; });
    f.board.advance(0.1f);
    EXPECT_EQ(calls, 0);
    // 0.25 s in all, past the end of the squash; the count of one also shows that the callback is
    // not repeated.
    f.board.advance(0.15f);
    EXPECT_EQ(calls, 1);
}

// The count shown before the call and how many moves it should gain: what is missing to five, or
// none from five upwards.
struct AddCase {
    std::int32_t startMoves;
    std::int32_t added;
};

TEST(Moves, AddMoveCountFillsUpToFiveOneEveryQuarterSecond) {
    const AddCase cases[] = {{0, 5}, {3, 2}, {4, 1}, {5, 0}, {9, 0}};
    for (const AddCase& c : cases) {
        BarFixture f;
        ASSERT_TRUE(f.build("r y b\ng p o\nb o y\n", settingsWith({{3, 10}}, 20))) << f.error();
        // The build always starts with 20 moves and spends the surplus; for a start of 3 that is
        // 17 notifications.
        for (std::int32_t i = c.startMoves; i < 20; ++i) {
            f.bar->notifyDecreaseMove();
        }
        ASSERT_EQ(f.bar->getShownMoves(), c.startMoves);
        const std::int32_t levelBefore = f.level()->movesLeft;
        Board* board = f.board.board();
        f.bar->addMoveCount();
        if (c.added > 0) {
            EXPECT_EQ(board->turnState, Board::StateAnimating) << c.startMoves;
            EXPECT_EQ(f.bar->getShownMoves(), c.startMoves + 1) << "the first move comes at once";
        }
        // For a start of 3, two moves are due: one at once and one a quarter second later. The
        // wait is 0.6 s, which also covers handing the turn back.
        f.board.advance(0.25f * c.added + 0.1f);
        EXPECT_EQ(f.bar->getShownMoves(), c.startMoves + c.added) << c.startMoves;
        EXPECT_EQ(f.level()->movesLeft, levelBefore + c.added) << c.startMoves;
        EXPECT_EQ(board->turnState, Board::StatePlay) << "control goes back to the player";
        f.board.advance(1.0f);
        EXPECT_EQ(f.bar->getShownMoves(), std::max(c.startMoves, 5)) << "never beyond five";
        // Five moves shown is "few moves": the warning pulses again after the last squash.
        EXPECT_EQ(pulses(f.bar->getMoveLabel()), c.added > 0 || c.startMoves <= 5);
    }
}

}  // namespace
}  // namespace bartest
