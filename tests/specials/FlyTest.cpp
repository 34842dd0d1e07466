// The fly: its flight, and the target it chooses by the level's goal.
#include <set>

#include "SpecialsFixture.h"
#include "game/base/Math.h"
#include "game/board/Level.h"
#include "game/candies/FluxCandySprite.h"

namespace {

using specialstest::patternGrid;
using specialstest::SpecialsTest;

using Fly = SpecialsTest;

TEST_F(Fly, HitFlyFliesToThePawAndBlastsIt) {
    buildHeld(patternGrid(5, 5, {{{2, 2}, "rF"}, {{0, 4}, "gP"}}));
    explodeCell(2, 2);
    EXPECT_EQ(piece(2, 2), nullptr);
    EXPECT_TRUE(cell(0, 4)->flyTargeted);
    EXPECT_EQ(board()->flyingCount, 1);
    EXPECT_EQ(board()->turnState, Board::StateAnimating);
    advance(1.1f);  // 1 s along the curve, then 0.2 s settling on the cell
    EXPECT_EQ(kind(0, 4), 64);
    // At 1.25 s in all, the 1.2 s of flight and settling are over, so the blast has struck.
    advance(0.15f);
    EXPECT_EQ(piece(0, 4), nullptr);
    EXPECT_FALSE(cell(0, 4)->flyTargeted);
    EXPECT_EQ(board()->flyingCount, 0);
    EXPECT_EQ(board()->turnState, Board::StatePlay);
    // The 25 pieces less the fly and the paw; the held board drops nothing into the gaps.
    EXPECT_EQ(board()->pieces.count(), 23);
}

TEST_F(Fly, PartnerOfACombinationOnlyBursts) {
    buildHeld(patternGrid(3, 3, {{{1, 1}, "rF"}}));
    explodeCell(1, 1, ExplosionReason::FlyFlyPartner);
    EXPECT_EQ(piece(1, 1), nullptr);
    EXPECT_EQ(board()->flyingCount, 0);
    // Longer than a full flight of 1.2 s, so a fly that had set off after all would have struck by
    // now and left 7 pieces instead of 8.
    advance(1.5f);
    EXPECT_EQ(board()->pieces.count(), 8);
}

TEST_F(Fly, WithoutATargetItDiesQuietly) {
    buildHeld(patternGrid(3, 3, {{{1, 1}, "rF"}}));
    board()->level->kind = 7;  // no goal a fly knows
    // The target is sought during this call, so the level's kind has to be set before it.
    explodeCell(1, 1);
    EXPECT_EQ(board()->flyingCount, 0);
    EXPECT_EQ(board()->pieces.count(), 8);
}

// The cells a fly standing on (row, col) chooses over many draws.
std::set<std::pair<int, int>> choices(const boardtest::BoardFixture& f, int row, int col) {
    // Reseeding before each draw makes the 40 draws differ yet repeat from run to run. A draw
    // without a target adds nothing, and the piece on (row, col) must exist.
    std::set<std::pair<int, int>> seen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Math::seed(seed);
        if (const Cell* target = f.piece(row, col)->getTarget()) {
            seen.insert({target->row, target->col});
        }
    }
    return seen;
}

TEST_F(Fly, GoldLevelFliesToAnIdleOreAndDrawsAmongEquals) {
    buildHeld(patternGrid(5, 5, {{{2, 2}, "rF"}, {{0, 0}, "102"}, {{4, 4}, "102"}}));
    board()->level->kind = 1;
    const std::set<std::pair<int, int>> both = {{0, 0}, {4, 4}};
    EXPECT_EQ(choices(*this, 2, 2), both);

    // A cell another fly is heading for drops out of the draw, which leaves the other ore alone.
    cell(0, 0)->flyTargeted = true;
    EXPECT_EQ(choices(*this, 2, 2), (std::set<std::pair<int, int>>{{4, 4}}));
    // A piece that is not idle drops out too. With both ores gone the fly still finds targets, now
    // spread over several ordinary cells.
    piece(4, 4)->state = CandyState::Busy;
    const auto rest = choices(*this, 2, 2);
    EXPECT_FALSE(rest.count({0, 0}) || rest.count({4, 4}));
    EXPECT_GT(rest.size(), 1u);
}

TEST_F(Fly, DropLevelFliesUnderTheDropItem) {
    buildHeld(patternGrid(4, 4, {{{3, 0}, "rF"}, {{0, 2}, "D1"}}));
    board()->level->kind = 4;
    // The drop item stands on (0, 2), so the target is the cell one row below it, in every draw
    // that gives one.
    EXPECT_EQ(choices(*this, 3, 0), (std::set<std::pair<int, int>>{{1, 2}}));
}

TEST_F(Fly, TreasureLevelFavoursJellyOverMarks) {
    buildHeld(patternGrid(4, 4, {{{3, 0}, "rF"}, {{1, 3}, "rj"}, {{2, 2}, "yj"}}));
    board()->level->kind = 2;
    // Both cells hold a j piece and only this one gets a mark as well, which makes it the single
    // choice.
    cell(2, 2)->markType = 1;
    EXPECT_EQ(choices(*this, 3, 0), (std::set<std::pair<int, int>>{{2, 2}}));
}

TEST_F(Fly, FluxShowingAFlyIsReplacedByARealFlyThatFlies) {
    buildHeld(patternGrid(5, 5, {{{2, 2}, "rX"}, {{2, 3}, "bH"}, {{0, 0}, "gP"}}));
    auto* flux = dynamic_cast<FluxCandySprite*>(piece(2, 2));
    ASSERT_NE(flux, nullptr);
    flux->showsSpecial = true;
    flux->specialType = toCandyId(51);
    // Called directly, without a drag, so the flux still shows what was set above when the pair is
    // combined.
    board()->combineSwappedSpecials(flux, piece(2, 3));
    EXPECT_FALSE(board()->pieces.contains(flux));
    EXPECT_EQ(piece(2, 2), nullptr);  // the fly that took its place is flying
    EXPECT_EQ(board()->flyingCount, 1);
    advance(1.5f);
    // The top row is the line's blast carried to the paw on (0, 0); the two cells in the third row
    // are where the swapped pair stood.
    EXPECT_EQ(hitMask(), rows({"xxxxx", ".....", "..xx.", ".....", "....."}));
}

}  // namespace
