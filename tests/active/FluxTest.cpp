// Flux pieces: one flip per committed move, and a hit that turns the face into a real
// piece exploding in its place.
#include "ActiveFixture.h"
#include "game/candies/CannonCandySprite.h"
#include "game/candies/FluxCandySprite.h"

namespace {

using activetest::ActiveTest;
using activetest::patternGrid;
using Reason = ExplosionReason;

using Flux = ActiveTest;

TEST_F(Flux, FlipsOncePerMoveAndIsWhatItShows) {
    buildHeld(patternGrid(3, 3, {{{1, 1}, "rX"}}));
    auto* flux = pieceAs<FluxCandySprite>(1, 1);
    ASSERT_NE(flux, nullptr);
    const CandyAndTargetID special = flux->specialType;
    const std::int32_t value = idValue(special);
    EXPECT_TRUE(value % 10 == 1 && value >= 11 && value <= 51) << value;
    for (int move = 0; move < 4; ++move) {
        const bool before = flux->showsSpecial;
        board()->resetCicleFlags();
        EXPECT_TRUE(board()->processWithFlux());
        EXPECT_FALSE(board()->processWithFlux());  // the rest of this move
        EXPECT_NE(flux->showsSpecial, before);
        EXPECT_EQ(flux->getType(), flux->showsSpecial ? special : toCandyId(1));
        EXPECT_EQ(flux->type, toCandyId(81));
        // The face now shown sits in the holder the change timeline turns into.
        engine::Node* shown = flux->showsSpecial ? flux->specialFace : flux->plainFace;
        ASSERT_NE(shown->getParent(), nullptr);
        EXPECT_EQ(shown->getParent()->getName(), "toNode");
        EXPECT_TRUE(flux->changeTimeline->isPlaying());
        EXPECT_FALSE(flux->changeTimeline->isLooping());
    }
}

// With nothing to flip the step is done at once and answers false: the loop goes on to the
// next step in the same frame instead of making the player wait one.
TEST_F(Flux, TheStepRunsOncePerMoveWithoutFluxPieces) {
    buildHeld(patternGrid(3, 3));
    EXPECT_FALSE(board()->processWithFlux());
    EXPECT_TRUE(board()->fluxStepDone);
    board()->resetCicleFlags();
    EXPECT_FALSE(board()->fluxStepDone);
    EXPECT_FALSE(board()->processWithFlux());
    EXPECT_TRUE(board()->fluxStepDone);
}

TEST_F(Flux, ShowingATBombABlastReplacesItByATBombThatBlastsItsDiagonals) {
    buildHeld(patternGrid(5, 5, {{{2, 2}, "bX"}}));
    auto* flux = pieceAs<FluxCandySprite>(2, 2);
    ASSERT_NE(flux, nullptr);
    flux->showsSpecial = true;
    flux->specialType = toCandyId(33);
    const std::int32_t before = score();
    hit(2, 2, Reason::BySpecial);
    EXPECT_FALSE(board()->pieces.contains(flux));
    EXPECT_EQ(flux->getParent(), nullptr);
    advance(1.0f);
    EXPECT_EQ(hitMask(), rows({"x...x", ".x.x.", "..x..", ".x.x.", "x...x"}));
    // 50 for the flux and 50 for each of the eight diagonal candies.
    EXPECT_EQ(score() - before, 50 * 9);
}

TEST_F(Flux, ShowingItsPlainFaceItExplodesAsACandyThatMayFeedACannon) {
    buildHeld(patternGrid(3, 3, {{{1, 1}, "rX"}, {{0, 0}, "rC"}}));
    auto* flux = pieceAs<FluxCandySprite>(1, 1);
    auto* cannon = pieceAs<CannonCandySprite>(0, 0);
    ASSERT_NE(flux, nullptr);
    ASSERT_NE(cannon, nullptr);
    flux->showsSpecial = false;
    hit(1, 1, Reason::BySpecial);
    EXPECT_EQ(piece(1, 1), nullptr);
    advance(2.0f);
    EXPECT_FLOAT_EQ(cannon->getCharge(), 7.0f);
}

}  // namespace
