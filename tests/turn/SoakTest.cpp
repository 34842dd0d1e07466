// Random allowed swaps on every shipped level: each move must come to rest within 30
// simulated seconds and leave a board that passes the at-rest checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/soak/SoakRunner.h"
#include "game/board/CandyAndTargetID.h"
#include "game/board/Cell.h"
#include "game/board/Level.h"
#include "game/board/LevelManager.h"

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

bool hasSmallSourceDoor(const Level& level) {
    for (int b = 0; b < level.boardCount; ++b) {
        for (int r = 0; r < level.height[b]; ++r) {
            for (int c = 0; c < level.width[b]; ++c) {
                const Cell* cell = level.cell(r, c, b);
                if (cell && cell->pieceCode % 1000 == idValue(CandyAndTargetID::SrcDoor)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The soak counts targets as the play scene does, so the keys it collects open the small
// doors of a key level and the stages behind them are played too.
TEST(SoakStages, KeyLevelsOpenTheirDoors) {
    SoakRunner runner;
    std::string error;
    ASSERT_TRUE(runner.loadCatalogue(&error)) << error;
    int doorLevels = 0;
    for (int index = 0; index < runner.levelCount(); ++index) {
        const std::unique_ptr<Level> level = LevelManager::getInstance()->getLevel(index);
        if (!level || !hasSmallSourceDoor(*level)) {
            continue;
        }
        ++doorLevels;
        const SoakRunner::Report report = runner.play(index, 0, 5, 400);
        EXPECT_GT(report.doorsOpened, 0) << "level " << index + 1;
        EXPECT_TRUE(report.clean()) << "level " << index + 1;
        for (const std::string& fault : report.faults) {
            ADD_FAILURE() << fault;
        }
    }
    EXPECT_GE(doorLevels, 1);
}

}  // namespace
