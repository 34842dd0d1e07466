// Random allowed swaps on every shipped level: each move must come to rest within 30
// simulated seconds and leave a board that passes the at-rest checks.
#include <gtest/gtest.h>

#include <string>

#include "app/soak/SoakRunner.h"

namespace {

// Moves per seed over the whole catalogue; four seeds make the 20,000 of a soak test.
constexpr std::int64_t kMovesPerSeed = 5000;

class Soak : public ::testing::TestWithParam<unsigned> {};

TEST_P(Soak, EveryLevelComesToRestAfterEveryMove) {
    SoakRunner runner;
    std::string error;
    ASSERT_TRUE(runner.loadCatalogue(&error)) << error;
    const int levels = runner.levelCount();
    ASSERT_GT(levels, 0);
    SoakRunner::Report total;
    for (int level = 0; level < levels; ++level) {
        const int boards = runner.boardCount(level);
        for (int board = 0; board < boards; ++board) {
            const std::int64_t share = kMovesPerSeed / levels / boards + 1;
            const SoakRunner::Report report = runner.play(level, board, GetParam(), share);
            EXPECT_GT(report.moves, 0) << "level index " << level << " board " << board;
            total.add(report);
        }
    }
    EXPECT_GE(total.moves, kMovesPerSeed);
    EXPECT_EQ(total.stuck, 0);
    EXPECT_EQ(total.invalid, 0);
    // A board without a swap shuffles itself into one.
    EXPECT_EQ(total.noMove, 0);
    for (const std::string& fault : total.faults) {
        ADD_FAILURE() << fault;
    }
    RecordProperty("moves", std::to_string(total.moves));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Values(11u, 23u, 37u, 51u));

}  // namespace
