// A soak game that fails leaves its recording, and that recording, played back the way
// `vellomar --replay FILE` plays it, reaches the same end with the same failure. A time
// limit no move can keep forces the failures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "app/play/InputRecording.h"
#include "app/soak/FixtureLevels.h"
#include "app/soak/SoakReplay.h"
#include "app/soak/SoakRunner.h"
#include "game/board/LevelManager.h"
#include "support/FileText.h"

namespace {

using vellomar::app::Recording;

using testsupport::fileText;

// One game to fail on purpose. A non-null `fixture` decides which level is played and `level` is
// then ignored; otherwise `level` must be a valid index.
struct FailingGame {
    const char* name;
    bool impatient;
    int level;            // 0-based index in the catalogue, or -1 for `fixture`
    const char* fixture;  // a fixture level's name
    int board;
};

// gtest finds this overload by the type's namespace and uses it to print the parameter, which
// would otherwise appear as raw bytes.
void PrintTo(const FailingGame& game, std::ostream* out) {
    *out << game.name;
}

class SoakReplay : public ::testing::TestWithParam<FailingGame> {
protected:
    // Also runs after a fatal assertion. The cases may share one process and so one folder, and
    // the test reads every file in it, so recordings left by one case would spoil the next one's
    // count.
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        LevelManager::destroyInstance();
    }

    // The process id keeps test processes running side by side out of each other's recordings.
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
    // Both calls use seed 5 and ask for 40 moves, so the two kinds of game differ only in where
    // the level comes from.
    const SoakRunner::Report report =
        fixture ? runner.playLevel(fixture->json, fixture->name, game.board, 5, 40)
                : runner.play(game.level, game.board, 5, 40);
    // Without a stuck move there would be no recording, and the loop below would pass without
    // checking anything.
    ASSERT_GT(report.stuck, 0);
    // Each failure of the three kinds leaves exactly one recording.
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
            // Recordings count levels from 1 while the catalogue index starts at 0: index 13 is
            // written as level 14.
            EXPECT_EQ(recording->level, game.level + 1);
        }
        for (const Recording::Input& input : recording->inputs) {
            // The comparison adds 1 for an input that carries an action and 0 for a plain one.
            actions += input.action.kind != Recording::Action::Kind::None;
        }
        std::FILE* out = std::tmpfile();
        const int code = vellomar::app::replaySoakGame(*recording, out);
        // Read before the close, because a tmpfile is deleted with its last handle.
        const std::string text = fileText(out);
        std::fclose(out);
        EXPECT_EQ(code, 0) << entry.path() << "\n" << text;
        EXPECT_NE(text.find("the same end as the recording"), std::string::npos) << text;
        EXPECT_NE(text.find("the same failure: stuck"), std::string::npos) << text;
        ++replayed;
    }
    // Compares the files found with the number the runner reported, so a recording that was never
    // written shows up here.
    EXPECT_EQ(replayed, report.replays);
    // The sum runs over all recordings of the game, so a single one may hold no action.
    if (game.impatient) {
        EXPECT_GT(actions, 0);
    }
}

// The name function supplies the test suffix, where gtest accepts only letters, digits and
// underscores; the fixture's own name has spaces and could not serve.
INSTANTIATE_TEST_SUITE_P(
    Games, SoakReplay,
    ::testing::Values(FailingGame{"AtRestOnALevel", false, 13, nullptr, 0},
                      FailingGame{"ImpatientOnAKeyLevel", true, 24, nullptr, 0},
                      FailingGame{"ImpatientOnTheSecondBoardOfAFixture", true, -1,
                                  "fixture two boards", 1}),
    [](const ::testing::TestParamInfo<FailingGame>& info) { return info.param.name; });

}  // namespace

namespace {

struct UnknownGame {
    const char* text;
    const char* error;
};

// Captures what the replay says on stderr while it runs.
std::string stderrOf(const std::function<int()>& run, int* code) {
    // Flushed before the switch so that text already buffered does not land in the capture.
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    // This duplicate is the only way back to the real stderr once its descriptor has been
    // redirected.
    const int saved = ::dup(::fileno(stderr));
    ::dup2(::fileno(capture), ::fileno(stderr));
    *code = run();
    // Flushed again while the descriptor still points at the capture; later, the rest would go to
    // the real stderr and be missing from the result.
    std::fflush(stderr);
    ::dup2(saved, ::fileno(stderr));
    ::close(saved);
    const std::string text = fileText(capture);
    std::fclose(capture);
    return text;
}

TEST(SoakReplayFile, AGameThatCannotBeSetUpIsRefusedWithWhatIsMissing) {
    // All three texts parse; it is the replay that refuses them. The last one asks for board 5 of
    // a level with two boards, hence the range 0 to 1 in the message.
    const UnknownGame cases[] = {
        {"vellomar-replay 2\nfixture a level nobody wrote\nseed 1\nmode impatient\nend 9\n",
         "there is no fixture level \"a level nobody wrote\""},
        {"vellomar-replay 2\nlevel 9999\nseed 1\nmode soak\nend 9\n", "there is no level 9999"},
        {"vellomar-replay 2\nfixture fixture two boards\nseed 1\nmode impatient\nboard-index 5\n"
         "end 9\n",
         "the level has no board 5 (its boards are 0 to 1)"},
    };
    for (const UnknownGame& c : cases) {
        std::string error;
        const std::optional<Recording> recording = vellomar::app::parseRecording(c.text, &error);
        ASSERT_TRUE(recording) << error;
        std::FILE* out = std::tmpfile();
        int code = 0;
        const std::string said =
            stderrOf([&] { return vellomar::app::replaySoakGame(*recording, out); }, &code);
        std::fclose(out);
        EXPECT_EQ(code, 1) << c.text;
        EXPECT_NE(said.find(c.error), std::string::npos) << c.text << " -> " << said;
    }
    // A plain TEST has no TearDown, so it drops the level manager itself.
    LevelManager::destroyInstance();
}

}  // namespace
