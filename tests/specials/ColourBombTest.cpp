// The colour bomb: beams to every piece of a colour, conversions to the partner's special
// and their chain, and two colour bombs together.
#include "SpecialsFixture.h"
#include "game/base/Math.h"
#include "game/candies/RubicCandySprite.h"

namespace {

using specialstest::patternGrid;
using specialstest::SpecialsTest;

using ColourBomb = SpecialsTest;

std::vector<std::pair<int, int>> cellsOfColour(const boardtest::BoardFixture& f, int colour) {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < f.board()->rows; ++r) {
        for (int c = 0; c < f.board()->cols; ++c) {
            if (f.kind(r, c) == colour) {
                cells.emplace_back(r, c);
            }
        }
    }
    return cells;
}

TEST_F(ColourBomb, WithALineTurnsItsColourIntoLinesThatGoOff) {
    // Blue (3) pieces in chains or in frost are not converted; frost keeps them out of
    // the beams altogether.
    ASSERT_TRUE(dragAndHold(
        patternGrid(7, 7, {{{3, 3}, "@"}, {{3, 4}, "bH"}, {{0, 2}, "b&"}, {{1, 1}, "b*"}}), 3, 3,
        Direction::Right));
    // Targets: the plain blues outside frost, and the line itself.
    const auto blues = cellsOfColour(*this, 3);
    const auto targets = static_cast<float>(blues.size());
    board()->explodeCandies();
    EXPECT_EQ(board()->turnState, Board::StateAnimating);
    advance((targets - 1) * 0.1f + 0.3f - 0.05f);
    EXPECT_EQ(kind(3, 4), 91);  // the last beam has not struck yet
    advance(0.1f);
    EXPECT_EQ(piece(3, 4), nullptr);  // the bomb went after the last beam
    EXPECT_EQ(board()->turnState, Board::StatePlay);
    EXPECT_EQ(piece(0, 5), nullptr);  // the first converted line went off at once
    bool horizontal = false;
    bool vertical = false;
    for (const auto& [r, c] : blues) {
        if ((r == 0 && c == 2) || (r == 1 && c == 1) || (r == 0 && c == 5)) {
            continue;
        }
        const int now = kind(r, c);
        EXPECT_TRUE(now == 13 || now == 23) << r << "," << c << ": " << now;
        horizontal = horizontal || now == 13;
        vertical = vertical || now == 23;
    }
    EXPECT_TRUE(horizontal && vertical);
    EXPECT_EQ(kind(0, 2), 3);
    EXPECT_EQ(kind(1, 1), 3);
    advance(10.0f);
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            EXPECT_NE(kind(r, c), 13);
            EXPECT_NE(kind(r, c), 23);
        }
    }
}

TEST_F(ColourBomb, ConvertedBombsGoOffOneEveryThreeTenths) {
    // Blue pieces far enough apart that no bomb's square reaches another.
    const std::string grid = R"(
        b  y  r  b  y  r  b
        y  r  y  r  y  r  y
        r  y  @  bL r  y  r
    )";
    ASSERT_TRUE(dragAndHold(grid, 2, 2, Direction::Right));
    board()->explodeCandies();
    // Four targets: the three blues of row 0 and the bomb it was swapped with.
    advance(0.3f + 0.3f + 0.05f);
    EXPECT_EQ(piece(0, 0), nullptr);  // the first goes off at once
    EXPECT_EQ(kind(0, 3), 43);
    advance(0.7f);
    EXPECT_EQ(piece(0, 3), nullptr);
    EXPECT_EQ(kind(0, 6), 43);
    advance(0.3f);
    EXPECT_EQ(piece(0, 6), nullptr);
    EXPECT_EQ(kind(2, 2), 43);
    advance(0.3f);
    EXPECT_EQ(piece(2, 2), nullptr);
    advance(0.1f);
    EXPECT_EQ(piece(1, 2), nullptr);  // its square
}

TEST_F(ColourBomb, SwappedWithACandyClearsThatColourOnly) {
    ASSERT_TRUE(dragAndHold(patternGrid(6, 6, {{{2, 2}, "@"}}), 2, 2, Direction::Right));
    // The candy that moved onto the bomb's cell gives the bomb its colour.
    const int colour = kind(2, 2);
    const auto same = cellsOfColour(*this, colour);
    const std::int32_t before = board()->pieces.count();
    board()->explodeCandies();
    advance(4.0f);
    EXPECT_TRUE(cellsOfColour(*this, colour).empty());
    EXPECT_EQ(board()->pieces.count(), before - static_cast<std::int32_t>(same.size()) - 1);
}

TEST_F(ColourBomb, SetOffAloneItPicksAColour) {
    buildHeld(patternGrid(6, 6, {{{2, 2}, "@"}}));
    auto* bomb = dynamic_cast<RubicCandySprite*>(piece(2, 2));
    ASSERT_NE(bomb, nullptr);
    explodeCell(2, 2);
    const int colour = idValue(bomb->partnerType);
    EXPECT_GE(colour, 1);
    EXPECT_LE(colour, 6);
    advance(4.0f);
    EXPECT_TRUE(cellsOfColour(*this, colour).empty());
    EXPECT_EQ(piece(2, 2), nullptr);
}

TEST_F(ColourBomb, TwoColourBombsClearTheBoardFromTheMovedOneOutwards) {
    ASSERT_TRUE(
        dragAndHold(patternGrid(9, 9, {{{0, 0}, "@"}, {{0, 1}, "@"}}), 0, 1, Direction::Left));
    board()->explodeCandies();
    EXPECT_EQ(board()->turnState, Board::StateAnimating);
    EXPECT_EQ(piece(0, 0), nullptr);
    EXPECT_EQ(piece(0, 1), nullptr);
    advance(1.15f);
    EXPECT_NE(piece(1, 0), nullptr);
    advance(0.2f);
    EXPECT_EQ(piece(1, 0), nullptr);
    advance(0.7f);
    EXPECT_EQ(board()->turnState, Board::StatePlay);
    advance(0.25f);  // 2.30 s
    EXPECT_NE(piece(8, 8), nullptr);
    advance(0.06f);
    EXPECT_EQ(piece(8, 8), nullptr);
    EXPECT_EQ(board()->pieces.count(), 0);
}

}  // namespace
