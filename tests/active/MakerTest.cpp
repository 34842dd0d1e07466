// Makers: three hits charge them, and between moves a full maker turns candies into its
// product.
#include "ActiveFixture.h"
#include "game/candies/MakerCandySprite.h"

namespace {

using activetest::ActiveTest;
using activetest::patternGrid;
using Reason = ExplosionReason;

using Maker = ActiveTest;

TEST_F(Maker, EachHitChargesOnceUntilFull) {
    buildHeld(patternGrid(3, 3, {{{1, 1}, "112"}}));
    auto* maker = pieceAs<MakerCandySprite>(1, 1);
    ASSERT_NE(maker, nullptr);
    const char* animations[] = {"first", "second", "third"};
    for (std::int32_t n = 1; n <= 3; ++n) {
        const std::int32_t before = score();
        // A neighbour, a blast and a neighbour again: every reason counts.
        hit(1, 1, n == 2 ? Reason::BySpecial : Reason::ByNeighbor, toCandyId(2));
        EXPECT_EQ(maker->charge, n);
        EXPECT_EQ(score() - before, 50);
        ASSERT_NE(maker->timeline, nullptr);
        EXPECT_FALSE(maker->timeline->isLooping()) << animations[n - 1];
    }
    const std::int32_t full = score();
    EXPECT_FALSE(maker->explodeSelf(Reason::ByNeighbor, toCandyId(2)));
    EXPECT_FALSE(maker->explodeSelf(Reason::ByCannon, CandyAndTargetID::None));
    EXPECT_EQ(maker->charge, 3);
    EXPECT_EQ(score(), full);
    EXPECT_EQ(piece(1, 1), maker);  // a maker never dies of its hits
}

TEST_F(Maker, ACannonShotAfterOneHitFillsIt) {
    buildHeld(patternGrid(3, 3, {{{1, 1}, "116"}}));
    auto* maker = pieceAs<MakerCandySprite>(1, 1);
    ASSERT_NE(maker, nullptr);
    hit(1, 1, Reason::ByNeighbor, toCandyId(3));
    EXPECT_EQ(maker->charge, 1);
    EXPECT_TRUE(maker->explodeSelf(Reason::ByCannon, CandyAndTargetID::None));
    EXPECT_EQ(maker->charge, 3);
}

TEST_F(Maker, ALineMakerWithTwoFreeCandiesConvertsBothToLinesOfTheirColour) {
    // Everything but the two candies is a block, so the three passes find two candies.
    buildHeld(R"(
        92  r    92
        92  112  92
        92  b    92
    )");
    auto* maker = pieceAs<MakerCandySprite>(1, 1);
    ASSERT_NE(maker, nullptr);
    maker->charge = 3;
    const std::int32_t before = score();
    EXPECT_FALSE(board()->processWithMaker());
    EXPECT_EQ(maker->state, CandyState::Exploding);  // holds the board
    EXPECT_EQ(played("magic_carpet_flyby_03.ogg"), 1);
    advance(0.55f);
    EXPECT_EQ(maker->state, CandyState::Idle);
    EXPECT_EQ(maker->charge, 0);
    // Both candies are chosen, busy, and already carry their new kind under the old image.
    EXPECT_EQ(piece(0, 1)->state, CandyState::Busy);
    EXPECT_EQ(piece(2, 1)->state, CandyState::Busy);
    advance(1.1f);
    for (const auto& [row, colour] : {std::pair{0, 1}, std::pair{2, 3}}) {
        const std::int32_t made = kind(row, 1);
        EXPECT_TRUE(made == colour + 10 || made == colour + 20) << "row " << row << ": " << made;
        EXPECT_EQ(piece(row, 1)->state, CandyState::Idle);
    }
    EXPECT_EQ(score() - before, 200);  // 100 per conversion
    EXPECT_EQ(piece(1, 1), maker);     // ready to charge again
    EXPECT_TRUE(maker->explodeSelf(Reason::ByNeighbor, toCandyId(1)));
}

TEST_F(Maker, ProductsByKind) {
    struct Case {
        const char* maker;
        std::int32_t fromRed;
    };
    // What a red candy becomes; the key maker makes keys of any colour.
    const Case cases[] = {{"113", 61}, {"114", 110}, {"115", 51},
                          {"116", 31}, {"117", 41},  {"118", 91}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maker);
        buildHeld(std::string("92 r 92\n92 ") + c.maker + " 92\n92 92 92\n");
        auto* maker = pieceAs<MakerCandySprite>(1, 1);
        ASSERT_NE(maker, nullptr);
        maker->charge = 3;
        board()->processWithMaker();
        advance(1.6f);
        EXPECT_EQ(kind(0, 1), c.fromRed);
        advance(3.0f);  // the effects go back to the factory before the next board
    }
}

TEST_F(Maker, WithoutCandiesItStillResets) {
    buildHeld(R"(
        92  112  92
    )");
    auto* maker = pieceAs<MakerCandySprite>(0, 1);
    ASSERT_NE(maker, nullptr);
    maker->charge = 3;
    board()->processWithMaker();
    advance(0.6f);
    EXPECT_EQ(maker->charge, 0);
    EXPECT_EQ(maker->state, CandyState::Idle);
    EXPECT_EQ(kind(0, 0), 92);
}

TEST_F(Maker, BelowFullTheStepDoesNothing) {
    buildHeld(patternGrid(3, 3, {{{1, 1}, "112"}}));
    auto* maker = pieceAs<MakerCandySprite>(1, 1);
    maker->charge = 2;
    const std::string before = print();
    board()->processWithMaker();
    advance(1.6f);
    EXPECT_EQ(maker->state, CandyState::Idle);
    EXPECT_EQ(print(), before);
}

}  // namespace
