/*
 * Pins the numeric candy ids and the grid directions to what the helpers derive from them, using
 * tables of literal inputs and answers. The id table feeds a parameterised suite, so each row runs
 * as its own test. The conversion and neighbour tables are looped over inside a single test and
 * stream their inputs, which is how a failing row is told apart. The helpers are called with plain
 * values and no state passes from one row to the next.
 */
#include <gtest/gtest.h>

#include "game/board/CandyAndTargetID.h"
#include "game/board/ConvertTo.h"
#include "game/board/Direction.h"

namespace {

// The two colours are separate fields because they can differ: 71 has colour 1 but match colour 0,
// and 110 has colour 0 but match colour 7.
struct IdCase {
    std::int32_t id;
    CandyAndTargetID family;
    const char* className;
    std::int32_t color;
    std::int32_t matchColor;
};

class CandyIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(CandyIdTest, FamilyClassAndColours) {
    const IdCase& c = GetParam();
    EXPECT_EQ(candyFamily(c.id), c.family) << c.id;
    EXPECT_EQ(candyClassName(c.id), c.className) << c.id;
    EXPECT_EQ(candyColor(c.id), c.color) << c.id;
    EXPECT_EQ(matchColor(c.id), c.matchColor) << c.id;
}

// Rows sit on and just past the edges of the id ranges. For 13 the colour is 3, while 7 and 37
// fall between families: they give None and colour 0 but still the class name "CandySprite". The
// target ids 144 and 147 have a family but an empty class name, and 150 and -11 have neither.
INSTANTIATE_TEST_SUITE_P(
    Values, CandyIdTest,
    ::testing::Values(IdCase{0, CandyAndTargetID::None, "", 0, 0},
                      IdCase{1, CandyAndTargetID::Color, "CandySprite", 1, 1},
                      IdCase{6, CandyAndTargetID::Color, "CandySprite", 6, 6},
                      IdCase{7, CandyAndTargetID::None, "CandySprite", 0, 0},
                      IdCase{13, CandyAndTargetID::HLine, "HVCandySprite", 3, 3},
                      IdCase{26, CandyAndTargetID::VLine, "HVCandySprite", 6, 6},
                      IdCase{36, CandyAndTargetID::TBomb, "TBombCandySprite", 6, 6},
                      IdCase{37, CandyAndTargetID::None, "CandySprite", 0, 0},
                      IdCase{41, CandyAndTargetID::LBomb, "LBombCandySprite", 1, 1},
                      IdCase{55, CandyAndTargetID::Fly, "FlyCandySprite", 5, 5},
                      IdCase{64, CandyAndTargetID::Paw, "PawCandySprite", 4, 4},
                      IdCase{71, CandyAndTargetID::Cannon, "CannonCandySprite", 1, 0},
                      IdCase{84, CandyAndTargetID::Flux, "FluxCandySprite", 4, 4},
                      IdCase{90, CandyAndTargetID::None, "CandySprite", 0, 0},
                      IdCase{91, CandyAndTargetID::Rubic, "RubicCandySprite", 0, 0},
                      IdCase{96, CandyAndTargetID::Block, "BlockCandySprite", 0, 0},
                      IdCase{103, CandyAndTargetID::Ore, "OreCandySprite", 0, 0},
                      IdCase{109, CandyAndTargetID::Drop, "DropCandySprite", 0, 0},
                      IdCase{110, CandyAndTargetID::Key, "KeyCandySprite", 0, 7},
                      IdCase{118, CandyAndTargetID::Maker, "MakerCandySprite", 0, 0},
                      IdCase{126, CandyAndTargetID::Mark, "MarkCandySprite", 0, 0},
                      IdCase{138, CandyAndTargetID::Tooth, "ToothCandySprite", 0, 0},
                      IdCase{143, CandyAndTargetID::Package, "PackageCandySprite", 0, 0},
                      IdCase{144, CandyAndTargetID::TargetGold, "", 0, 0},
                      IdCase{147, CandyAndTargetID::TargetKey, "", 0, 0},
                      IdCase{150, CandyAndTargetID::None, "", 0, 0},
                      IdCase{-11, CandyAndTargetID::None, "", 0, 0}));

struct ConvertCase {
    std::int32_t id;
    ConvertTo convert;
    std::int32_t expected;
};

// The colour is carried into the new family: 13 has colour 3, so ToLBomb gives 40 + 3 = 43.
// ToRubic gives 91 for colours 3 and 6 alike. Ids without a colour, 17 and 110, give 0, and ToNone
// returns the id unchanged.
TEST(ConvertToTest, TurnsTheAnchorIntoTheSpecialOfItsColour) {
    const ConvertCase cases[] = {
        {13, ConvertTo::ToLBomb, 43}, {13, ConvertTo::ToTBomb, 33}, {13, ConvertTo::ToRubic, 91},
        {6, ConvertTo::ToRubic, 91},  {4, ConvertTo::ToFly, 54},    {4, ConvertTo::ToHLine, 14},
        {4, ConvertTo::ToVLine, 24},  {62, ConvertTo::ToHLine, 12}, {17, ConvertTo::ToHLine, 0},
        {110, ConvertTo::ToFly, 0},   {5, ConvertTo::ToNone, 5},
    };
    for (const ConvertCase& c : cases) {
        EXPECT_EQ(convertCandyId(c.id, c.convert), c.expected)
            << c.id << " by " << static_cast<int>(c.convert);
    }
}

struct NeighborCase {
    IntVec2 from;
    Direction direction;
    std::int32_t rows;
    std::int32_t cols;
    IntVec2 expected;
    bool inside;
};

// The position is expected even when the answer is false, as in {-1, 3} above the top row. A
// direction value of 3 takes no step, like None. The bounds are still checked without a step, so
// {3, 3} is outside a board of 3 rows.
TEST(DirectionTest, NeighbourPositionAndBoundsRule) {
    const NeighborCase cases[] = {
        {{0, 3}, Direction::Up, 9, 9, {-1, 3}, false},
        {{8, 2}, Direction::Down, 9, 9, {9, 2}, false},
        {{7, 2}, Direction::Down, 9, 9, {8, 2}, true},
        {{4, 4}, Direction::Right, 9, 5, {4, 5}, false},
        {{4, 3}, Direction::Right, 9, 5, {4, 4}, true},
        {{2, 0}, Direction::Left, 9, 9, {2, -1}, false},
        {{2, 1}, Direction::Left, 9, 9, {2, 0}, true},
        {{3, 3}, Direction::None, 9, 9, {3, 3}, true},
        {{3, 3}, static_cast<Direction>(3), 9, 9, {3, 3}, true},
        {{3, 3}, Direction::None, 3, 9, {3, 3}, false},
    };
    for (const NeighborCase& c : cases) {
        // No row expects {-7, -7}, so a call that leaves the output unwritten fails the comparison
        // below.
        IntVec2 out{-7, -7};
        EXPECT_EQ(neighborPosition(c.from, c.direction, c.rows, c.cols, &out), c.inside)
            << c.from.row << "," << c.from.col << " dir " << static_cast<int>(c.direction);
        EXPECT_EQ(out, c.expected);
    }
    // The output pointer is optional: a caller may ask just for the bounds answer.
    EXPECT_TRUE(neighborPosition({0, 0}, Direction::Right, 1, 2, nullptr));
}

}  // namespace
