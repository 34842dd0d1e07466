// Offering bases: one red, one yellow and one orange neighbour fill their slots, and the
// third sends a fly that blasts a 3 x 3 square.
#include "ActiveFixture.h"
#include "game/candies/BaseCandySprite.h"

namespace {

using activetest::ActiveTest;
using activetest::patternGrid;
using Reason = ExplosionReason;

using OfferingBase = ActiveTest;

// Searches the base's look layout by name. A name with no child there counts as not shown, the
// same as a hidden node.
bool slotShown(const BaseCandySprite& base, const char* name) {
    engine::Node* slot = base.lookLayout()->findChildByName(name);
    return slot && slot->isVisible();
}

// One base lives through the whole table, so each row starts from the slots the earlier rows
// filled. Row two is refused only because row one already took red, which means the order of the
// rows matters.
TEST_F(OfferingBase, NeighboursFillTheirSlotOnce) {
    struct Case {
        std::int32_t by;
        Reason reason;
        bool fills;
        const char* why;
    };
    // The piece's colour picks the slot, not its kind: 1 and 11 both aim at red, and the bomb 42
    // still fills yellow.
    const Case cases[] = {
        {1, Reason::ByNeighbor, true, "a red candy"},
        {11, Reason::ByNeighbor, false, "a red line, the red slot already filled"},
        {3, Reason::ByNeighbor, false, "a blue candy"},
        {2, Reason::BySpecial, false, "a blast"},
        {42, Reason::ByNeighbor, true, "a yellow bomb"},
        {110, Reason::ByNeighbor, false, "a key"},
    };
    buildHeld(patternGrid(3, 3, {{{1, 1}, "105"}}));
    auto* base = pieceAs<BaseCandySprite>(1, 1);
    ASSERT_NE(base, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::int32_t before = score();
        // The answer and the score must agree: a filled slot returns true and pays 50, a refused
        // hit returns false and pays nothing.
        EXPECT_EQ(base->explodeSelf(c.reason, toCandyId(c.by)), c.fills);
        EXPECT_EQ(score() - before, c.fills ? 50 : 0);
    }
    EXPECT_TRUE(base->hasRed);
    EXPECT_TRUE(base->hasYellow);
    EXPECT_FALSE(base->hasOrange);
    EXPECT_TRUE(slotShown(*base, "red"));
    EXPECT_TRUE(slotShown(*base, "yellow"));
    EXPECT_FALSE(slotShown(*base, "orange"));
    EXPECT_EQ(piece(1, 1), base);
}

TEST_F(OfferingBase, ARedMatchNextToItFillsTheRedSlot) {
    buildHeld(patternGrid(3, 4, {{{0, 1}, "r"}, {{0, 2}, "r"}, {{0, 3}, "r"}, {{1, 1}, "105"}}));
    auto* base = pieceAs<BaseCandySprite>(1, 1);
    ASSERT_NE(base, nullptr);
    // Of the three candies only the one at (0, 1) borders the base at (1, 1). The base itself is
    // never hit here, so its red slot can fill only through that neighbour's explosion.
    for (int c = 1; c <= 3; ++c) {
        hit(0, c, Reason::ByDefault);
    }
    EXPECT_TRUE(base->hasRed);
    EXPECT_FALSE(base->hasYellow);
    EXPECT_EQ(piece(1, 1), base);
}

TEST_F(OfferingBase, TheThirdSlotSendsAFlyThatBlastsASquareAwayFromTheBase) {
    // A fly prefers pieces that cannot move: the block, and never the base's own cell,
    // which it would otherwise score alike.
    buildHeld(patternGrid(5, 5, {{{0, 0}, "105"}, {{3, 3}, "92"}}));
    auto* base = pieceAs<BaseCandySprite>(0, 0);
    ASSERT_NE(base, nullptr);
    // Codes 1, 2 and 6 fill red, yellow and orange. Only the last answer is checked, as that hit
    // completes the set.
    base->explodeSelf(Reason::ByNeighbor, toCandyId(1));
    base->explodeSelf(Reason::ByNeighbor, toCandyId(2));
    EXPECT_TRUE(base->explodeSelf(Reason::ByNeighbor, toCandyId(6)));
    // The base leaves the piece list at once, while the counted flight keeps the board animating
    // until the fly lands.
    EXPECT_FALSE(board()->pieces.contains(base));
    EXPECT_EQ(board()->activity().count(Work::Flight), 1);
    EXPECT_EQ(board()->getTurnState(), Board::StateAnimating);
    // The landing falls between 1.15 and 1.25 seconds: the first check still sees the flight and
    // only the base's own cell hit, the second sees the count back at zero.
    advance(1.15f);
    EXPECT_EQ(board()->activity().count(Work::Flight), 1);
    EXPECT_EQ(hitMask(), rows({"x....", ".....", ".....", ".....", "....."}));
    advance(0.1f);
    EXPECT_EQ(board()->activity().count(Work::Flight), 0);
    EXPECT_NE(board()->getTurnState(), Board::StateAnimating);
    advance(0.3f);
    // The block at (3, 3) is the centre, so the blast covers rows 2 to 4 and columns 2 to 4.
    EXPECT_EQ(hitMask(), rows({"x....", ".....", "..xxx", "..xxx", "..xxx"}));
}

TEST_F(OfferingBase, AFlyWhoseFlightIsStoppedLetsTheBoardRest) {
    // A scene torn down mid-flight stops the fly's action before it lands: the flight it
    // counted must not keep the board busy for good.
    buildHeld(patternGrid(5, 5, {{{0, 0}, "105"}}));
    auto* base = pieceAs<BaseCandySprite>(0, 0);
    ASSERT_NE(base, nullptr);
    base->explodeSelf(Reason::ByNeighbor, toCandyId(1));
    base->explodeSelf(Reason::ByNeighbor, toCandyId(2));
    ASSERT_TRUE(base->explodeSelf(Reason::ByNeighbor, toCandyId(6)));
    ASSERT_EQ(board()->activity().count(Work::Flight), 1);
    for (engine::Node* effect : board()->effectLayer->getChildren()) {
        effect->stopAllActions();
    }
    // This is far less than the 1.15 seconds for which the flight in the test above is still
    // counted, so a count of zero here comes from the stop and not from a landing.
    advance(0.1f);
    EXPECT_EQ(board()->activity().count(Work::Flight), 0);
}

TEST_F(OfferingBase, ACannonShotSendsTheFlyWithEmptySlots) {
    buildHeld(patternGrid(3, 3, {{{1, 1}, "105"}}));
    auto* base = pieceAs<BaseCandySprite>(1, 1);
    ASSERT_NE(base, nullptr);
    hit(1, 1, Reason::ByCannon);
    // The shot does not fill the slots on its way: red stays empty, yet the base goes and a fly is
    // counted.
    EXPECT_FALSE(base->hasRed);
    EXPECT_FALSE(board()->pieces.contains(base));
    EXPECT_EQ(board()->activity().count(Work::Flight), 1);
}

TEST_F(OfferingBase, WithoutATargetItDiesAnyway) {
    buildHeld(R"(
        105
    )");
    auto* base = pieceAs<BaseCandySprite>(0, 0);
    ASSERT_NE(base, nullptr);
    // The fly is asked for directly, without filling slots. On a board of one cell there is
    // nothing else to aim at: the call still answers true and removes the base, but no flight is
    // counted, so the board stays off.
    EXPECT_TRUE(base->generateNewFly());
    EXPECT_FALSE(board()->pieces.contains(base));
    EXPECT_EQ(board()->activity().count(Work::Flight), 0);
    EXPECT_EQ(board()->getTurnState(), Board::StateOff);
}

}  // namespace
