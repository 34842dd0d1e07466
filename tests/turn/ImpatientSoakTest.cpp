// The impatient player on every shipped level and every fixture level: touches at random
// moments, held fingers, boosters, pauses. Every move must come to rest sound, and a level
// whose targets are met must be reported won.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/soak/FixtureLevels.h"
#include "app/soak/SoakRunner.h"

namespace {

// Impatient moves per seed over all boards; four seeds make the 20,000 of the short run.
constexpr std::int64_t kMovesPerSeed = 5000;

class ImpatientSoak : public ::testing::TestWithParam<unsigned> {};

TEST_P(ImpatientSoak, NothingAFingerDoesBreaksABoard) {
    SoakRunner::Options options;
    options.impatient = true;
    SoakRunner runner(options);
    std::string error;
    ASSERT_TRUE(runner.loadCatalogue(&error)) << error;
    int boards = 0;
    for (int level = 0; level < runner.levelCount(); ++level) {
        boards += runner.boardCount(level);
    }
    for (const FixtureLevel& fixture : fixtureLevels()) {
        boards += fixture.boards;
    }
    ASSERT_GT(boards, 0);
    const std::int64_t share = kMovesPerSeed / boards + 1;
    SoakRunner::Report total;
    for (int level = 0; level < runner.levelCount(); ++level) {
        for (int board = 0; board < runner.boardCount(level); ++board) {
            total.add(runner.play(level, board, GetParam(), share));
        }
    }
    for (const FixtureLevel& fixture : fixtureLevels()) {
        for (int board = 0; board < fixture.boards; ++board) {
            const SoakRunner::Report report =
                runner.playLevel(fixture.json, fixture.name, board, GetParam(), share);
            EXPECT_GT(report.moves, 0) << fixture.name << " board " << board;
            total.add(report);
        }
    }
    EXPECT_GE(total.moves, kMovesPerSeed);
    EXPECT_EQ(total.stuck, 0);
    EXPECT_EQ(total.invalid, 0);
    EXPECT_EQ(total.missedWins, 0);
    for (const std::string& fault : total.faults) {
        ADD_FAILURE() << fault;
    }
    RecordProperty("moves", std::to_string(total.moves));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ImpatientSoak, ::testing::Values(7u, 19u, 31u, 43u));

}  // namespace
