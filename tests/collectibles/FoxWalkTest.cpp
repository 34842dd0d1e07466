// The fox walks one way cell per paw, swapping places with the pieces on its way, stops
// where the track is closed and collects the treasure by stepping onto it.
#include "CollectTestSupport.h"

namespace {

using collecttest::CollectTest;

// Three paws in row 2 match when the yellow of (2, 2) swaps with the paw beside it; the
// fox's track is the bottom row, which nothing falls into.
constexpr const char* kThreePaws = R"(
    b   g   o   y   p
    o   y   g   b   r
    rP  rP  y   rP  g
    W6F W6g W6b W6y W6p
)";

TEST_F(CollectTest, ThreePawsInOneMoveWalkTheFoxThreeCells) {
    buildWith(kThreePaws, {{146, 1}});
    ASSERT_EQ(foxCell(), "(3,0)");
    ASSERT_TRUE(drag(2, 2, Direction::Right));
    ASSERT_TRUE(runUntilRest());
    EXPECT_EQ(foxCell(), "(3,3)");
    EXPECT_EQ(kind(3, 3), 127);
    // Each piece on the way took the fox's cell before it.
    EXPECT_EQ(kind(3, 0), 4) << print();
    EXPECT_EQ(kind(3, 1), 3) << print();
    EXPECT_EQ(kind(3, 2), 2) << print();
    EXPECT_EQ(fox()->steps, 0);
    EXPECT_FALSE(fox()->moving);
    EXPECT_EQ(board()->getTurnState(), Board::StatePlay);
    EXPECT_EQ(board()->activity().count(Work::PawFlight), 0);
}

TEST_F(CollectTest, PawsInBonusTimeGiveNoSteps) {
    buildWith(kThreePaws, {{146, 1}});
    GameState::_isBonusTime = true;
    ASSERT_TRUE(piece(2, 0)->explode(ExplosionReason::ByDefault, CandyAndTargetID::None));
    EXPECT_EQ(board()->activity().count(Work::PawFlight), 0);
    GameState::_isBonusTime = false;
    ASSERT_TRUE(runUntilRest());
    EXPECT_EQ(foxCell(), "(3,0)");
}

struct ClosedCase {
    const char* name;
    const char* next;  // the token of the cell after the fox
};

TEST_F(CollectTest, AClosedTrackStopsTheFoxAndItForgetsItsSteps) {
    const ClosedCase cases[] = {
        {"a chained candy", "W6g&"},
        {"an immovable block", "W692"},
        {"a closed small source door", "W6]"},
    };
    for (const ClosedCase& c : cases) {
        SCOPED_TRACE(c.name);
        buildWith(std::string("b g o\no y g\nW6F ") + c.next + " W6b\n", {{146, 1}});
        fox()->hit();
        fox()->hit();
        ASSERT_TRUE(runUntilRest());
        EXPECT_EQ(foxCell(), "(2,0)");
        EXPECT_EQ(fox()->steps, 0);
        EXPECT_EQ(board()->getTurnState(), Board::StatePlay);
    }
}

TEST_F(CollectTest, SteppingOntoTheTreasureWinsTheLevel) {
    buildWith(R"(
        b   g   o   y
        o   y   g   b
        W6F W6r W6Q p
    )",
              {{146, 1}});
    fox()->hit();
    fox()->hit();
    ASSERT_TRUE(stepUntil([&] { return level()->targetsLeft[0].count == 0; }, 5.0f));
    EXPECT_TRUE(level()->isSuccess());
    EXPECT_EQ(foxCell(), "(2,2)");
    EXPECT_EQ(kind(2, 0), 1) << "the red took the fox's first cell";
    EXPECT_EQ(board()->getCandyCount(CandyAndTargetID::Treasure), 0);
    // The treasure's image rises, waits and flies to the bar, which then ticks it off.
    EXPECT_EQ(targetBar()->getShownRemaining(0), 1);
    advance(2.5f);
    EXPECT_EQ(targetBar()->getShownRemaining(0), 0);
}

TEST_F(CollectTest, OnlyTheFoxCollectsTheTreasure) {
    buildWith(R"(
        b   g   o
        o   y   g
        W6F W6r W6Q
    )",
              {{146, 1}});
    CandySprite* treasure = piece(2, 2);
    for (const ExplosionReason reason :
         {ExplosionReason::BySpecial, ExplosionReason::ByCannon, ExplosionReason::ByNeighbor}) {
        EXPECT_FALSE(treasure->explode(reason, CandyAndTargetID::None));
        cell(2, 2)->explode(reason, false, CandyAndTargetID::None);
    }
    ASSERT_TRUE(runUntilRest());
    EXPECT_EQ(kind(2, 2), 128);
    EXPECT_EQ(level()->targetsLeft[0].count, 1);
}

}  // namespace
