// Cannons: candies of their colour fly in and charge them; a full cannon fires along its
// facing between moves, and its shot fills any cannon on the way.
#include "ActiveFixture.h"
#include "game/candies/CannonCandySprite.h"
#include "game/candies/MakerCandySprite.h"
#include "turn/TurnTestSupport.h"

namespace {

using activetest::ActiveTest;
using activetest::patternGrid;
using Reason = ExplosionReason;

using Cannon = ActiveTest;

TEST_F(Cannon, ARedCandyFliesIntoTheRedCannonAndAYellowOneDoesNot) {
    buildHeld(patternGrid(3, 4, {{{0, 0}, "rC"}, {{2, 3}, "r"}, {{2, 2}, "y"}}));
    auto* cannon = pieceAs<CannonCandySprite>(0, 0);
    ASSERT_NE(cannon, nullptr);
    EXPECT_FLOAT_EQ(cannon->getCharge(), 1.0f);

    hit(2, 2, Reason::ByDefault);
    EXPECT_EQ(piece(2, 2), nullptr);
    EXPECT_EQ(board()->activity().count(Work::Feed), 0);  // no flight
    advance(2.0f);
    EXPECT_FLOAT_EQ(cannon->getCharge(), 1.0f);

    const std::int32_t before = score();
    hit(2, 3, Reason::ByDefault);
    EXPECT_EQ(piece(2, 3), nullptr);  // the candy dies at once, its copy flies
    EXPECT_EQ(board()->activity().count(Work::Feed), 1);
    advance(1.6f);
    EXPECT_FLOAT_EQ(cannon->getCharge(), 1.0f);  // still in the air
    advance(0.2f);
    EXPECT_EQ(board()->activity().count(Work::Feed), 0);
    EXPECT_FLOAT_EQ(cannon->getCharge(), 7.0f);
    EXPECT_EQ(score() - before, 50);
}

// The player's match feeds a nearly full cannon. The copies only carry charge: the pieces
// above the match fall at once instead of waiting for them, yet the board takes no touch
// while they fly, and the cannon they fill fires before the player's next swap.
TEST_F(Cannon, TheBoardFallsWhileAMatchFliesIntoTheCannonAndItFiresBeforeTheNextTouch) {
    boardtest::LevelSettings settings;
    settings.seed = 3;
    ASSERT_TRUE(
        build(patternGrid(6, 5, {{{0, 4}, "rCv"}, {{5, 0}, "r"}, {{5, 1}, "r"}, {{4, 2}, "r"}}),
              settings))
        << lastError();
    ASSERT_TRUE(runUntilRest()) << print();
    auto* cannon = pieceAs<CannonCandySprite>(0, 4);
    ASSERT_NE(cannon, nullptr);
    cannon->setCharge(85);  // three more candies fill it
    CandySprite* above = piece(4, 0);
    ASSERT_TRUE(drag(4, 2, Direction::Down));
    advance(1.0f);  // the copies are in the air until 1.7 s after the match explodes
    EXPECT_FLOAT_EQ(cannon->getCharge(), 85.0f);
    EXPECT_GT(board()->activity().count(Work::Feed), 0);
    EXPECT_EQ(piece(5, 0), above) << "nothing fell while the copies fly\n" << print();
    EXPECT_EQ(above->state, CandyState::Idle);
    EXPECT_FALSE(touchBegan(2, 2)) << "a touch taken while copies fly";
    touchEnded();
    EXPECT_TRUE(board()->isOnBoard(cannon)) << "fired before its charge landed";

    // The player tries again every frame: the first touch the board takes comes only after
    // the shot the move has earned, which fires once the board has settled.
    bool taken = false;
    for (int tries = 0; tries < 600 && !taken; ++tries) {
        taken = touchBegan(2, 2);
        touchEnded();
    }
    EXPECT_TRUE(taken);
    EXPECT_EQ(board()->activity().count(Work::Feed), 0);
    EXPECT_FALSE(board()->isOnBoard(cannon)) << "a touch taken before the cannon fired";
    ASSERT_TRUE(runUntilRest()) << print();
    EXPECT_EQ(board()->validateAtRest(), "") << print();
}

TEST_F(Cannon, CannonsThatMayNotTakeACandyAreSkipped) {
    struct Case {
        const char* token;
        const char* why;
    };
    const Case cases[] = {{"rC$", "in a package"}, {"rC*", "in a frozen cell"}, {"yC", "yellow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        buildHeld(patternGrid(3, 3, {{{0, 0}, c.token}, {{2, 2}, "r"}}));
        CandySprite* candy = piece(2, 2);
        EXPECT_FALSE(candy->hitRandomCannon());
        EXPECT_EQ(board()->getTurnState(), Board::StateOff);
    }
}

TEST_F(Cannon, TheSeventeenthCandyFillsItAndTheNextStepFires) {
    buildHeld(patternGrid(3, 3, {{{1, 1}, "gC"}}));
    auto* cannon = pieceAs<CannonCandySprite>(1, 1);
    ASSERT_NE(cannon, nullptr);
    for (int n = 0; n < 16; ++n) {
        cannon->hit();
    }
    EXPECT_FLOAT_EQ(cannon->getCharge(), 97.0f);
    EXPECT_FALSE(board()->processWithCannon());
    EXPECT_FALSE(cannon->explodeSelf(Reason::BySpecial, CandyAndTargetID::None));
    cannon->hit();
    EXPECT_FLOAT_EQ(cannon->getCharge(), 100.0f);
    EXPECT_TRUE(board()->processWithCannon());
    EXPECT_FALSE(board()->pieces.contains(cannon));
    EXPECT_EQ(board()->getTurnState(), Board::StateAnimating);
}

TEST_F(Cannon, FacingUpOnRowFourItClearsRowsZeroToFourOfItsColumn) {
    buildHeld(patternGrid(6, 3, {{{4, 1}, "rC^"}}));
    auto* cannon = pieceAs<CannonCandySprite>(4, 1);
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->facing, Direction::Up);
    cannon->setCharge(100);
    ASSERT_TRUE(board()->processWithCannon());
    advance(0.45f);
    EXPECT_EQ(board()->getTurnState(), Board::StateAnimating);
    EXPECT_EQ(hitMask(), rows({"...", "...", "...", "...", ".x.", "..."}));
    advance(0.1f);  // the shot
    EXPECT_NE(board()->getTurnState(), Board::StateAnimating);
    EXPECT_GT(board()->holdTimeLeft(), 0.7f);
    // The column is closed to falling pieces for the shot's time.
    for (int r = 0; r < 6; ++r) {
        EXPECT_GT(board()->dropBlockTimers[r][1], 0.7f) << "row " << r;
        EXPECT_EQ(board()->dropBlockTimers[r][0], 0.0f) << "row " << r;
    }
    advance(0.1f);  // 0.1 s per cell: row 3 is hit, row 2 not yet
    EXPECT_EQ(hitMask(), rows({"...", "...", "...", ".x.", ".x.", "..."}));
    advance(0.4f);
    EXPECT_EQ(hitMask(), rows({".x.", ".x.", ".x.", ".x.", ".x.", "..."}));
}

TEST_F(Cannon, AShotFillsTheCannonsAndMakersOnItsWay) {
    // The right-facing cannon's shot reaches a down-facing one, which fires at once.
    buildHeld(patternGrid(4, 4, {{{0, 0}, "rC"}, {{0, 2}, "bCv"}, {{0, 3}, "112"}}));
    auto* first = pieceAs<CannonCandySprite>(0, 0);
    auto* second = pieceAs<CannonCandySprite>(0, 2);
    auto* maker = pieceAs<MakerCandySprite>(0, 3);
    ASSERT_NE(second, nullptr);
    first->setCharge(100);
    board()->processWithCannon();
    advance(0.5f + 0.25f);  // the shot, then the second cannon's cell
    EXPECT_FALSE(board()->pieces.contains(second));
    EXPECT_EQ(board()->getTurnState(), Board::StateAnimating);  // the second one is firing
    advance(0.2f);
    EXPECT_EQ(maker->charge, 3);  // a cannon hit fills a maker
    advance(1.0f);
    EXPECT_EQ(hitMask(), rows({"xxx.", "..x.", "..x.", "..x."}));
}

// The last move fills the cannon, whose shot down its column takes the one blue candy the
// level still asks for: the level is judged on the board the move's steps leave, a win.
TEST_F(Cannon, ALastMoveThatFillsTheCannonIsJudgedAfterItsShot) {
    boardtest::LevelSettings settings;
    settings.moves = 1;
    settings.targets = {{idValue(CandyAndTargetID::Color) + 2, 1}};  // one blue
    ASSERT_TRUE(
        build(patternGrid(6, 5, {{{0, 4}, "rCv"}, {{5, 0}, "r"}, {{5, 1}, "r"}, {{4, 2}, "r"}}),
              settings))
        << lastError();
    turntest::RecordingHost host;
    board()->host = &host;
    ASSERT_TRUE(runUntilRest()) << print();
    pieceAs<CannonCandySprite>(0, 4)->setCharge(85);
    ASSERT_TRUE(drag(4, 2, Direction::Down));
    for (int frame = 0; frame < 60 * 30 && host.wins + host.outOfMoves == 0; ++frame) {
        step();
    }
    EXPECT_EQ(host.outOfMoves, 0) << print();
    EXPECT_EQ(host.wins, 1) << print();
    board()->host = nullptr;
}

}  // namespace
