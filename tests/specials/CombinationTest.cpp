// Two specials swapped together: which piece performs which combined blast.
#include "SpecialsFixture.h"

namespace {

using specialstest::patternGrid;
using specialstest::SpecialsTest;

using Combination = SpecialsTest;

// The piece on (3, 3) is dragged onto its right neighbour; it performs the blast from
// (3, 4), where it lands.
struct PairCase {
    const char* moved;
    const char* partner;
    std::string mask;
};

std::string rowsOf(std::initializer_list<const char*> lines) {
    std::string mask;
    for (const char* line : lines) {
        mask += line;
        mask += '\n';
    }
    return mask;
}

const std::string kCross =
    rowsOf({"....x..", "....x..", "....x..", "xxxxxxx", "....x..", "....x..", "....x.."});
const std::string kWideCross =
    rowsOf({"...xxx.", "...xxx.", "xxxxxxx", "xxxxxxx", "xxxxxxx", "...xxx.", "...xxx."});
const std::string kStar =
    rowsOf({".x..x..", "..x.x.x", "...xxx.", "xxxxxxx", "...xxx.", "..x.x.x", ".x..x.."});
const std::string kLargeSquare =
    rowsOf({".......", "..xxxxx", "..xxxxx", "..xxxxx", "..xxxxx", "..xxxxx", "......."});

TEST_F(Combination, EachPairOfLinesAndBombsClearsItsArea) {
    const PairCase cases[] = {
        {"rH", "bV", kCross},       {"rV", "bV", kCross},       {"rH", "bL", kWideCross},
        {"bL", "rV", kWideCross},   {"rH", "bT", kStar},        {"bT", "rV", kStar},
        {"bL", "rL", kLargeSquare}, {"bL", "rT", kLargeSquare}, {"bT", "rL", kLargeSquare},
        {"bT", "rT", kStar},
    };
    for (const PairCase& c : cases) {
        ASSERT_TRUE(dragAndHold(patternGrid(7, 7, {{{3, 3}, c.moved}, {{3, 4}, c.partner}}), 3, 3,
                                Direction::Right))
            << c.moved << " " << c.partner;
        board()->explodeCandies();
        advance(1.5f);
        EXPECT_EQ(hitMask(), c.mask) << c.moved << " " << c.partner;
        advance(3.0f);
    }
}

TEST_F(Combination, LineWithLBombWidensInTwoWaves) {
    ASSERT_TRUE(
        dragAndHold(patternGrid(7, 7, {{{3, 3}, "rH"}, {{3, 4}, "bL"}}), 3, 3, Direction::Right));
    board()->explodeCandies();
    EXPECT_EQ(board()->getTurnState(), Board::StateAnimating);
    advance(0.3f);  // the square only
    EXPECT_EQ(hitMask(), rowsOf({".......", ".......", "...xxx.", "...xxx.", "...xxx.", ".......",
                                 "......."}));
    advance(0.4f);  // the three columns have gone off, the rows not yet
    EXPECT_EQ(hitMask(), rowsOf({"...xxx.", "...xxx.", "...xxx.", "...xxx.", "...xxx.", "...xxx.",
                                 "...xxx."}));
    EXPECT_EQ(board()->getTurnState(), Board::StateAnimating);
    advance(0.2f);
    EXPECT_EQ(board()->getTurnState(), Board::StatePlay);
    advance(0.5f);
    EXPECT_EQ(hitMask(), kWideCross);
}

TEST_F(Combination, CombinationBlastGoesOffTwice) {
    // The piece's dispatch and its own reaction both set the combined blast off, so every
    // cell of the cross is scheduled twice with the same delays; a single line once.
    ASSERT_TRUE(
        dragAndHold(patternGrid(7, 7, {{{3, 3}, "rH"}, {{3, 4}, "bV"}}), 3, 3, Direction::Right));
    board()->explodeCandies();
    EXPECT_EQ(board()->columnExplosions[4], 2 * 6);
    EXPECT_EQ(board()->columnExplosions[0], 2 * 1);
    advance(1.0f);
    EXPECT_EQ(board()->columnExplosions[4], 0);
    advance(3.0f);

    buildHeld(patternGrid(7, 7, {{{3, 4}, "bV"}}));
    explodeCell(3, 4);
    EXPECT_EQ(board()->columnExplosions[4], 6);
}

// A fly swapped with a line or bomb carries that special's blast to its target: here the
// one paw of the board, which a level of kind 0 favours.
struct CarryCase {
    const char* moved;
    const char* partner;
    std::string mask;
};

TEST_F(Combination, FlyCarriesTheOtherSpecialToItsTarget) {
    const CarryCase cases[] = {
        {"rF", "bH",
         rowsOf({"xxxxxxx", ".......", ".......", "...xx..", ".......", ".......", "......."})},
        {"bH", "rF",
         rowsOf({"xxxxxxx", ".......", ".......", "...xx..", ".......", ".......", "......."})},
        {"rF", "bV",
         rowsOf({"x......", "x......", "x......", "x..xx..", "x......", "x......", "x......"})},
        {"rF", "bL",
         rowsOf({"xx.....", "xx.....", ".......", "...xx..", ".......", ".......", "......."})},
        {"bT", "rF",
         rowsOf({"x......", ".x.....", "..x....", "...xx..", "....x..", ".....x.", "......x"})},
    };
    for (const CarryCase& c : cases) {
        ASSERT_TRUE(
            dragAndHold(patternGrid(7, 7, {{{3, 3}, c.moved}, {{3, 4}, c.partner}, {{0, 0}, "gP"}}),
                        3, 3, Direction::Right))
            << c.moved << " " << c.partner;
        board()->explodeCandies();
        EXPECT_EQ(board()->activity().count(Work::Flight), 1) << c.moved << " " << c.partner;
        EXPECT_EQ(piece(0, 0)->state, CandyState::Reserved);
        EXPECT_FALSE(cell(0, 0)->flyTargeted);  // a carrying fly leaves its target unmarked
        advance(0.9f);
        EXPECT_EQ(kind(0, 0), 64);
        advance(1.0f);
        EXPECT_EQ(board()->activity().count(Work::Flight), 0);
        EXPECT_EQ(hitMask(), c.mask) << c.moved << " " << c.partner;
        advance(3.0f);
    }
}

TEST_F(Combination, TwoFliesFlyToThreeDifferentTargets) {
    ASSERT_TRUE(dragAndHold(
        patternGrid(
            7, 7, {{{3, 3}, "rF"}, {{3, 4}, "bF"}, {{0, 0}, "gP"}, {{0, 6}, "gP"}, {{6, 0}, "gP"}}),
        3, 3, Direction::Right));
    board()->explodeCandies();
    EXPECT_EQ(board()->activity().count(Work::Flight), 3);
    EXPECT_TRUE(cell(0, 0)->flyTargeted);
    EXPECT_TRUE(cell(0, 6)->flyTargeted);
    EXPECT_TRUE(cell(6, 0)->flyTargeted);
    advance(1.5f);
    EXPECT_EQ(board()->activity().count(Work::Flight), 0);
    EXPECT_EQ(board()->getTurnState(), Board::StatePlay);
    EXPECT_EQ(hitMask(), rowsOf({"x.....x", ".......", ".......", "...xx..", ".......", ".......",
                                 "x......"}));
    EXPECT_FALSE(cell(0, 0)->flyTargeted);
}

}  // namespace
