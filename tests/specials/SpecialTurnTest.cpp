// Combinations in a real turn: the loop waits for them and comes back to rest.
#include "SpecialsFixture.h"

namespace {

using specialstest::patternGrid;
using specialstest::SpecialsTest;

using SpecialTurn = SpecialsTest;

TEST_F(SpecialTurn, EveryKindOfPairLetsTheBoardComeBackToRest) {
    const std::pair<const char*, const char*> pairs[] = {
        {"rH", "bV"}, {"rH", "bL"}, {"bT", "rT"}, {"rL", "bL"}, {"rF", "bF"},
        {"rF", "bH"}, {"bL", "rF"}, {"@", "bH"},  {"@", "rF"},  {"@", "@"},
    };
    for (const auto& [moved, partner] : pairs) {
        // Sources along the top refill the board, so the turn goes on through falls and
        // new matches.
        specialstest::Cells cells = {{{3, 3}, moved}, {{3, 4}, partner}, {{6, 6}, "gP"}};
        for (int c = 0; c < 7; ++c) {
            cells[{0, c}] = std::string("S") + "ryb"[c % 3];
        }
        ASSERT_TRUE(build(patternGrid(7, 7, cells))) << lastError();
        ASSERT_TRUE(drag(3, 3, Direction::Right)) << moved << " " << partner;
        ASSERT_TRUE(runUntilRest(60.0f)) << moved << " " << partner;
        EXPECT_EQ(board()->getTurnState(), Board::StatePlay) << moved << " " << partner;
        EXPECT_EQ(board()->activity().count(Work::Flight), 0) << moved << " " << partner;
        EXPECT_EQ(board()->validateAtRest(), "") << moved << " " << partner;
        EXPECT_EQ(board()->getCandyCount(CandyAndTargetID::Rubic), 0) << moved << " " << partner;
        advance(3.0f);
    }
}

}  // namespace
