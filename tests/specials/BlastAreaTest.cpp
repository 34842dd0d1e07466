// The blast areas of the specials, their delays, and specials setting each other off.
#include "SpecialsFixture.h"
#include "game/candies/RubicCandySprite.h"

namespace {

using specialstest::patternGrid;
using specialstest::SpecialsTest;
using Reason = ExplosionReason;

using BlastArea = SpecialsTest;

// A special at the centre of a 7 x 7 board, hit as a match member hits it.
struct OwnBlastCase {
    const char* special;
    std::string mask;
};

// Each case starts on a fresh board. The column counter must be back at 0 once the blast is over,
// and the last wait lets remaining effects finish before the next board is built.
TEST_F(BlastArea, EachSpecialClearsItsOwnArea) {
    const OwnBlastCase cases[] = {
        {"rH", rows({".......", ".......", ".......", "xxxxxxx", ".......", ".......", "......."})},
        {"rV", rows({"...x...", "...x...", "...x...", "...x...", "...x...", "...x...", "...x..."})},
        {"rT", rows({"x.....x", ".x...x.", "..x.x..", "...x...", "..x.x..", ".x...x.", "x.....x"})},
        {"rL", rows({".......", ".......", "..xxx..", "..xxx..", "..xxx..", ".......", "......."})},
    };
    for (const OwnBlastCase& c : cases) {
        buildHeld(patternGrid(7, 7, {{{3, 3}, c.special}}));
        explodeCell(3, 3);
        advance(1.0f);
        EXPECT_EQ(hitMask(), c.mask) << c.special;
        EXPECT_EQ(board()->columnExplosions[3], 0) << c.special;
        advance(3.0f);
    }
}

// The areas that only a combination or a carried special sets off, around (3, 3).
struct ReasonCase {
    // The two HVLine cases differ only in withCentre, and their masks only in cell (3, 3).
    // TBombTBomb is expected to hit the centre even with false.
    Reason reason;
    bool withCentre;
    std::string mask;
};

// Calls the blast directly on a board of plain pieces, so no special explodes at (3, 3) first and
// the mask shows the area of the reason alone.
TEST_F(BlastArea, ReasonsSelectTheirAreas) {
    const ReasonCase cases[] = {
        {Reason::HVLine, true,
         rows({"...x...", "...x...", "...x...", "xxxxxxx", "...x...", "...x...", "...x..."})},
        {Reason::HVLine, false,
         rows({"...x...", "...x...", "...x...", "xxx.xxx", "...x...", "...x...", "...x..."})},
        {Reason::LargeBomb, false,
         rows({".......", ".xxxxx.", ".xxxxx.", ".xx.xx.", ".xxxxx.", ".xxxxx.", "......."})},
        {Reason::TBombTBomb, false,
         rows({"x..x..x", ".x.x.x.", "..xxx..", "xxxxxxx", "..xxx..", ".x.x.x.", "x..x..x"})},
        {Reason::SmallLBomb, true,
         rows({".......", ".......", "..xxx..", "..xxx..", "..xxx..", ".......", "......."})},
        {Reason::ByMatch, true,
         rows({".......", ".......", ".......", ".......", ".......", ".......", "......."})},
    };
    for (const ReasonCase& c : cases) {
        buildHeld(patternGrid(7, 7));
        board()->explodeCandiesSpecially(3, 3, c.reason, c.withCentre);
        advance(1.0f);
        EXPECT_EQ(hitMask(), c.mask) << static_cast<int>(c.reason) << " " << c.withCentre;
        advance(3.0f);
    }
}

// The area is three rows and three columns wide. Around (0, 0) one row and one column of it fall
// off the board, leaving rows 0 and 1 and columns 0 and 1: 12 of 16 cells.
TEST_F(BlastArea, MixedBlastInACornerKeepsToTheBoard) {
    buildHeld(patternGrid(4, 4));
    board()->explodeCandiesSpecially(0, 0, Reason::LineLBomb, false);
    EXPECT_EQ(board()->getTurnState(), Board::StateAnimating);
    advance(1.5f);
    EXPECT_EQ(hitMask(), rows({"xxxx", "xxxx", "xx..", "xx.."}));
    EXPECT_NE(board()->getTurnState(), Board::StateAnimating);
}

// The counters are read straight after the hit, before time passes, so they show which cells were
// scheduled: up to the ore in column 7, not column 8 behind it.
TEST_F(BlastArea, LineStopsAfterAnOreAndTheBoostersCrossPassesThrough) {
    buildHeld(patternGrid(3, 9, {{{1, 4}, "rH"}, {{1, 7}, "102"}}));
    explodeCell(1, 4);
    for (int col : {0, 1, 2, 3, 5, 6, 7}) {
        EXPECT_EQ(board()->columnExplosions[col], 1) << col;
    }
    EXPECT_EQ(board()->columnExplosions[8], 0);
    advance(1.0f);
    EXPECT_EQ(kind(1, 8), 1);  // behind the ore
    // Rows in the mask are one separator apart, so row 1 of a board 9 wide starts at 1 * (9 + 1) =
    // 10; seven characters cover columns 0 to 6, short of the ore.
    EXPECT_EQ(hitMask().substr(10, 7), "xxxxxxx");
    advance(3.0f);

    buildHeld(patternGrid(3, 9, {{{1, 7}, "102"}}));
    board()->explodeCandies_HVLIne_ByBooster(1, 4, false);
    EXPECT_EQ(board()->columnExplosions[8], 1);
}

TEST_F(BlastArea, LineCellsGoOffOutwardsByDistance) {
    buildHeld(patternGrid(1, 9, {{{0, 0}, "rH"}}));
    explodeCell(0, 0);
    advance(0.1f);  // 0.04 s per cell: cells 1 and 2 so far
    EXPECT_EQ(hitMask(), rows({"xxx......"}));
    // Now at 0.18 s: cell 4 went at 0.16 s, cell 5 is due at 0.20 s. The last, cell 8, is due at
    // 0.32 s, before the final check at 0.38 s.
    advance(0.08f);
    EXPECT_EQ(hitMask(), rows({"xxxxx...."}));
    advance(0.2f);
    EXPECT_EQ(hitMask(), rows({"xxxxxxxxx"}));
}

TEST_F(BlastArea, SquareCellsGoOffTogetherAfterATenthOfASecond) {
    buildHeld(patternGrid(3, 3, {{{1, 1}, "gL"}}));
    explodeCell(1, 1);
    advance(0.08f);
    EXPECT_EQ(hitMask(), rows({"...", ".x.", "..."}));
    advance(0.05f);
    EXPECT_EQ(hitMask(), rows({"xxx", "xxx", "xxx"}));
}

// Only one diagonal arm lies on the board from a corner: (1, 1) to (8, 8), which makes 8 scheduled
// cells. With the bomb's own cell 9 pieces go, leaving 72 and no refill.
TEST_F(BlastArea, TBombInACornerHitsTheLongDiagonal) {
    buildHeld(patternGrid(9, 9, {{{0, 0}, "yT"}}));
    explodeCell(0, 0);
    std::int32_t scheduled = 0;
    for (std::int32_t count : board()->columnExplosions) {
        scheduled += count;
    }
    EXPECT_EQ(scheduled, 8);
    advance(1.0f);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(piece(i, i), nullptr) << i;
    }
    EXPECT_EQ(board()->pieces.count(), 81 - 9);
}

TEST_F(BlastArea, LineSetsOffABombItPasses) {
    // The bomb, already exploding from the line's hit, clears its square without itself.
    buildHeld(patternGrid(5, 7, {{{2, 0}, "rH"}, {{2, 4}, "bL"}}));
    explodeCell(2, 0);
    advance(1.0f);
    // Row 2 is the line's; columns 3 to 5 of rows 1 and 3 come from the bomb's square around (2,
    // 4).
    EXPECT_EQ(hitMask(), rows({".......", "...xxx.", "xxxxxxx", "...xxx.", "......."}));
}

// Row 0 reaches the vertical line at (0, 4), whose column reaches the horizontal one at (4, 4),
// which clears row 4.
TEST_F(BlastArea, ChainOfLinesCrossesTheBoard) {
    buildHeld(patternGrid(5, 5, {{{0, 0}, "rH"}, {{0, 4}, "bV"}, {{4, 4}, "gH"}}));
    explodeCell(0, 0);
    advance(1.5f);
    EXPECT_EQ(hitMask(), rows({"xxxxx", "....x", "....x", "....x", "xxxxx"}));
}

TEST_F(BlastArea, ColourBombSurvivesABlast) {
    buildHeld(patternGrid(3, 5, {{{1, 0}, "rH"}, {{1, 3}, "@"}}));
    explodeCell(1, 0);
    advance(1.0f);
    EXPECT_EQ(kind(1, 3), 91);
    // Idle and not exploded rule out a bomb that is merely waiting to go off. The hit at (1, 4)
    // shows that the line still passes over it.
    EXPECT_EQ(piece(1, 3)->state, CandyState::Idle);
    EXPECT_FALSE(piece(1, 3)->exploded);
    EXPECT_EQ(hitMask(), rows({".....", "xxx.x", "....."}));
}

TEST_F(BlastArea, BlastDoesNotReachPastHolesButSkipsThem) {
    buildHeld(patternGrid(1, 5, {{{0, 0}, "rH"}, {{0, 2}, "#"}}));
    explodeCell(0, 0);
    advance(1.0f);
    // The x in column 2 is the hole itself, which has no piece to lose; columns 3 and 4 are the
    // ones that prove the line went on.
    EXPECT_EQ(hitMask(), rows({"xxxxx"}));
}

TEST_F(BlastArea, LineRipplesTheOtherRowsAndPutsThemBack) {
    buildHeld(patternGrid(3, 5, {{{1, 2}, "rH"}}));
    // Taken before the blast, because the sway moves the piece while its state stays Idle.
    const engine::Vec2 home = piece(0, 2)->getPosition();
    explodeCell(1, 2);
    advance(0.1f);
    EXPECT_GT(piece(0, 2)->getPosition().x, home.x);  // the row above sways to the right
    EXPECT_LT(piece(2, 2)->getPosition().x, home.x + 1.0f);
    EXPECT_EQ(piece(0, 2)->state, CandyState::Idle);
    advance(1.0f);
    EXPECT_NEAR(piece(0, 2)->getPosition().x, home.x, 0.01f);
    EXPECT_NEAR(piece(0, 2)->getPosition().y, home.y, 0.01f);
}

TEST_F(BlastArea, LineClosesItsRowToFallingPieces) {
    buildHeld(patternGrid(3, 5, {{{1, 2}, "rH"}}));
    explodeCell(1, 2);
    // Column 0 is two cells from the special, yet its timer is set at once, before the blast has
    // travelled there. Row 0 stays open, and by 0.35 s no block is left.
    EXPECT_GT(board()->dropBlockTimers[1][0], 0.0f);
    EXPECT_EQ(board()->dropBlockTimers[0][0], 0.0f);
    advance(0.35f);
    EXPECT_FALSE(board()->bDropBlockExist());
}

}  // namespace
