// Rotating bombs: eight hits light their eight lights; between moves a full bomb leaves
// and, after its effect, blasts every other cell of the board.
#include <cmath>

#include "ActiveFixture.h"
#include "game/candies/BombRotationCandySprite.h"

namespace {

using activetest::ActiveTest;
using activetest::patternGrid;
using Reason = ExplosionReason;

using BombRotation = ActiveTest;

// The bomb anchored on (0, 0) of a 4 x 4 board.
const activetest::Cells kBombAtTopLeft = {
    {{0, 0}, "111"}, {{0, 1}, "-"}, {{1, 0}, "-"}, {{1, 1}, "-"}};

int lightsOn(const BombRotationCandySprite& bomb) {
    int on = 0;
    for (int n = 1; n <= 8; ++n) {
        engine::Node* light = bomb.lookLayout()->findChildByName("led_" + std::to_string(n));
        on += light && light->isVisible();
    }
    return on;
}

TEST_F(BombRotation, EveryHitLightsOneLightAndPlaysItsSound) {
    buildHeld(patternGrid(4, 4, kBombAtTopLeft));
    auto* bomb = pieceAs<BombRotationCandySprite>(0, 0);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(piece(1, 1), bomb);
    for (int n = 1; n <= 8; ++n) {
        const std::int32_t before = score();
        hit(1, 0, n % 2 ? Reason::ByNeighbor : Reason::BySpecial, toCandyId(2));
        EXPECT_EQ(bomb->charge, n);
        EXPECT_EQ(lightsOn(*bomb), n);
        EXPECT_EQ(played("mamulet_0" + std::to_string(n) + ".ogg"), 1);
        EXPECT_EQ(score() - before, n < 8 ? 50 : 0);
    }
    // Full: the hit is taken and changes nothing.
    EXPECT_TRUE(bomb->explodeSelf(Reason::BySpecial, CandyAndTargetID::None));
    EXPECT_EQ(bomb->charge, 8);
    EXPECT_EQ(played("mamulet_08.ogg"), 1);
}

TEST_F(BombRotation, ACannonShotBringsItStraightToFull) {
    buildHeld(patternGrid(4, 4, kBombAtTopLeft));
    auto* bomb = pieceAs<BombRotationCandySprite>(0, 0);
    ASSERT_NE(bomb, nullptr);
    hit(0, 1, Reason::ByNeighbor, toCandyId(1));
    hit(0, 1, Reason::ByCannon);
    EXPECT_EQ(bomb->charge, 8);
    EXPECT_EQ(played("mamulet_08.ogg"), 1);
}

TEST_F(BombRotation, ALineThroughItsLowerCellsChargesItTwice) {
    buildHeld(patternGrid(4, 4, kBombAtTopLeft));
    auto* bomb = pieceAs<BombRotationCandySprite>(0, 0);
    ASSERT_NE(bomb, nullptr);
    board()->explodeCandies_HLine(1, 3, true);
    advance(0.5f);
    EXPECT_EQ(bomb->charge, 2);
    EXPECT_EQ(hitMask(), rows({"....", "....", "....", "...."}).replace(5, 4, "..xx"));
}

TEST_F(BombRotation, AFullBombBlastsEveryOtherCellFromTheMiddleOutwards) {
    // A second bomb at the bottom right stays; only one bomb goes off per step.
    buildHeld(patternGrid(6, 6,
                          {{{0, 0}, "111"},
                           {{0, 1}, "-"},
                           {{1, 0}, "-"},
                           {{1, 1}, "-"},
                           {{4, 4}, "111"},
                           {{4, 5}, "-"},
                           {{5, 4}, "-"},
                           {{5, 5}, "-"}}));
    auto* bomb = pieceAs<BombRotationCandySprite>(0, 0);
    auto* other = pieceAs<BombRotationCandySprite>(4, 4);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(board()->processWithBombRotation());
    bomb->setCharge(8);
    other->setCharge(8);
    EXPECT_TRUE(board()->processWithBombRotation());
    EXPECT_FALSE(board()->pieces.contains(bomb));
    EXPECT_TRUE(board()->pieces.contains(other));
    EXPECT_EQ(board()->getTurnState(), Board::StateAnimating);
    // The loop waits for the far corners (4.5 rows and 2.5 columns from the middle of the
    // square), which explode after the turn state is back.
    EXPECT_NEAR(board()->holdTimeLeft(), 2.5f + 0.1f * std::sqrt(4.5f * 4.5f + 2.5f * 2.5f), 1e-4f);
    advance(2.45f);
    EXPECT_EQ(hitMask(), rows({"xx....", "xx....", "......", "......", "......", "......"}));
    // The cells next to the square go first, the far corners last.
    advance(0.25f);
    EXPECT_EQ(piece(2, 1), nullptr);
    EXPECT_NE(piece(3, 5), nullptr);
    advance(0.35f);
    EXPECT_NE(board()->getTurnState(), Board::StateAnimating);  // 3 s after the release
    advance(0.2f);
    EXPECT_EQ(board()->holdTimeLeft(), 0.0f);
    EXPECT_EQ(hitMask(), rows({"xxxxxx", "xxxxxx", "xxxxxx", "xxxxxx", "xxxx..", "xxxx.."}));
    EXPECT_EQ(other->charge, 8);  // the blast passes the other bomb by
}

}  // namespace
