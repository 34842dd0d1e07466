// The active elements inside the turn loop: a played move runs their steps once the board
// is at rest, and the board comes to rest again afterwards.
#include "ActiveFixture.h"
#include "game/base/BoosterType.h"
#include "game/candies/CannonCandySprite.h"
#include "game/candies/FluxCandySprite.h"
#include "game/candies/MakerCandySprite.h"

namespace {

using activetest::ActiveTest;
using Reason = ExplosionReason;

using ActiveTurn = ActiveTest;

// Dragging the red of (1, 0) up makes the red line of row 0 next to the maker; the flux
// and a full cannon wait for the move's steps.
constexpr const char* kGrid = R"(
    y    r    r    112  b
    r    y    b    g    y
    b    g    gX   b    g
    g    b    y    g    oC
)";

TEST_F(ActiveTurn, AMoveChargesTheMakerFlipsTheFluxAndFiresTheCannon) {
    ASSERT_TRUE(build(kGrid)) << lastError();
    // At rest only once every step of the move has run.
    addRestCondition([](const Board& b) { return !b.playerMoved; });
    auto* maker = pieceAs<MakerCandySprite>(0, 3);
    auto* flux = pieceAs<FluxCandySprite>(2, 2);
    auto* cannon = pieceAs<CannonCandySprite>(3, 4);
    ASSERT_NE(maker, nullptr);
    ASSERT_NE(flux, nullptr);
    ASSERT_NE(cannon, nullptr);
    maker->charge = 2;
    cannon->setCharge(100);
    const bool faceBefore = flux->showsSpecial;

    ASSERT_TRUE(drag(1, 0, Direction::Up));
    ASSERT_TRUE(runUntilRest());
    EXPECT_EQ(board()->validateAtRest(), "");
    EXPECT_FALSE(board()->playerMoved);
    // The match charged the maker to full, and the move's steps released it.
    EXPECT_TRUE(board()->pieces.contains(maker));
    EXPECT_EQ(maker->charge, 0);
    EXPECT_NE(flux->showsSpecial, faceBefore);  // flipped once, not once per step
    EXPECT_FALSE(board()->pieces.contains(cannon));
    EXPECT_EQ(board()->turnState, Board::StatePlay);
}

// Stands in for the play scene with one booster armed.
struct ArmedHost : BoardHost {
    BoosterType armed = BoosterType::None;
    BoosterType armedBooster() const override { return armed; }
    void boosterUsed() override { armed = BoosterType::None; }
};

TEST_F(ActiveTurn, ABoosterUseDoesNotFlipTheFlux) {
    ASSERT_TRUE(build(kGrid)) << lastError();
    auto* flux = pieceAs<FluxCandySprite>(2, 2);
    ASSERT_NE(flux, nullptr);
    ASSERT_TRUE(runUntilRest());
    const bool faceBefore = flux->showsSpecial;
    ArmedHost host;
    host.armed = BoosterType::HV;
    board()->host = &host;
    board()->turnState = Board::StateBoosterTarget;
    tap(3, 0);
    EXPECT_EQ(host.armed, BoosterType::None);  // used
    ASSERT_TRUE(runUntilRest());
    EXPECT_FALSE(board()->playerMoved);  // no committed swap, so no move's steps
    EXPECT_EQ(flux->showsSpecial, faceBefore);
    board()->host = nullptr;
}

}  // namespace
