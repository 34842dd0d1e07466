// A soak game that fails leaves its recording, and that recording, played back the way
// `vellomar --replay FILE` plays it, reaches the same end with the same failure. A time
// limit no move can keep forces the failures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/play/InputRecording.h"
#include "app/soak/FixtureLevels.h"
#include "app/soak/SoakReplay.h"
#include "app/soak/SoakRunner.h"
#include "game/board/LevelManager.h"

namespace {

using vellomar::app::Recording;

std::string readAll(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, n);
    }
    return text;
}

struct FailingGame {
    const char* name;
    bool impatient;
    int level;            // 0-based index in the catalogue, or -1 for `fixture`
    const char* fixture;  // a fixture level's name
    int board;
};

class SoakReplay : public ::testing::TestWithParam<FailingGame> {
protected:
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        LevelManager::destroyInstance();
    }

    std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                    ("vellomar-soak-replays-" + std::to_string(::getpid()));
};

TEST_P(SoakReplay, AFailedGameReplaysToTheSameFailure) {
    const FailingGame& game = GetParam();
    SoakRunner::Options options;
    options.impatient = game.impatient;
    options.restLimit = 1.0f;  // a swap and its falls take longer
    options.replayDirectory = folder_.string();
    SoakRunner runner(options);
    std::string error;
    ASSERT_TRUE(runner.loadCatalogue(&error)) << error;
    const FixtureLevel* fixture = game.fixture ? findFixtureLevel(game.fixture) : nullptr;
    ASSERT_TRUE(game.level >= 0 || fixture) << game.fixture;
    const SoakRunner::Report report =
        fixture ? runner.playLevel(fixture->json, fixture->name, game.board, 5, 40)
                : runner.play(game.level, game.board, 5, 40);
    ASSERT_GT(report.stuck, 0);
    EXPECT_EQ(report.replays, report.stuck + report.invalid + report.missedWins);
    ASSERT_FALSE(report.faults.empty());
    EXPECT_NE(report.faults[0].find("(replay: " + folder_.string()), std::string::npos)
        << report.faults[0];

    int replayed = 0;
    int actions = 0;  // boosters and pauses, which the replay must do as the player did
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        const std::optional<Recording> recording =
            vellomar::app::readRecording(entry.path().string(), &error);
        ASSERT_TRUE(recording) << error;
        EXPECT_EQ(recording->mode, game.impatient ? "impatient" : "soak");
        EXPECT_EQ(recording->endlessMoves, !game.impatient);
        EXPECT_EQ(recording->boardIndex, game.board);
        EXPECT_EQ(recording->failure, "stuck");
        if (fixture) {
            EXPECT_EQ(recording->fixture, fixture->name);
        } else {
            EXPECT_EQ(recording->level, game.level + 1);
        }
        for (const Recording::Input& input : recording->inputs) {
            actions += input.action.kind != Recording::Action::Kind::None;
        }
        std::FILE* out = std::tmpfile();
        const int code = vellomar::app::replaySoakGame(*recording, out);
        const std::string text = readAll(out);
        std::fclose(out);
        EXPECT_EQ(code, 0) << entry.path() << "\n" << text;
        EXPECT_NE(text.find("the same end as the recording"), std::string::npos) << text;
        EXPECT_NE(text.find("the same failure: stuck"), std::string::npos) << text;
        ++replayed;
    }
    EXPECT_EQ(replayed, report.replays);
    if (game.impatient) {
        EXPECT_GT(actions, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, SoakReplay,
    ::testing::Values(FailingGame{"AtRestOnALevel", false, 13, nullptr, 0},
                      FailingGame{"ImpatientOnAKeyLevel", true, 24, nullptr, 0},
                      FailingGame{"ImpatientOnTheSecondBoardOfAFixture", true, -1,
                                  "fixture two boards", 1}),
    [](const ::testing::TestParamInfo<FailingGame>& info) { return info.param.name; });

}  // namespace
