// A game recorded while it is played is played back, from its seed and its inputs alone,
// to the same end: the same score, the same moves left, the same board.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/vellomar/HeadlessPlay.h"
#include "app/vellomar/InputRecording.h"
#include "app/vellomar/ReplayPlay.h"
#include "game/board/LevelManager.h"

namespace vellomar::app {
namespace {

std::string readAll(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, n);
    }
    return text;
}

struct Replayed {
    int code = -1;
    std::string text;
};

Replayed replay(const Recording& recording) {
    std::FILE* out = std::tmpfile();
    Replayed result;
    result.code = replayHeadless(recording, out);
    result.text = readAll(out);
    std::fclose(out);
    LevelManager::destroyInstance();
    return result;
}

class Replay : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(path_); }

    // Plays level `level` with `seed` headless by random moves and records it.
    Recording record(int level, std::uint32_t seed) {
        ProgramOptions options;
        options.headless = true;
        options.level = level;
        options.seed = seed;
        options.recordPath = path_;
        std::FILE* out = std::tmpfile();
        EXPECT_EQ(HeadlessPlay(options).run(out), 0) << readAll(out);
        std::fclose(out);
        LevelManager::destroyInstance();
        std::string error;
        std::optional<Recording> recording = readRecording(path_, &error);
        EXPECT_TRUE(recording) << error;
        return recording.value_or(Recording{});
    }

    std::string path_ = (std::filesystem::temp_directory_path() /
                         ("vellomar-replay-" + std::to_string(::getpid()) + ".rec"))
                            .string();
};

TEST_F(Replay, ARecordedGameReplaysToTheSameEnd) {
    for (const int level : {1, 14, 22}) {
        const Recording recording = record(level, 5);
        ASSERT_GT(recording.inputs.size(), 3u) << "level " << level;
        ASSERT_TRUE(recording.score && recording.movesLeft) << "level " << level;
        ASSERT_FALSE(recording.board.empty());
        const Replayed replayed = replay(recording);
        EXPECT_EQ(replayed.code, 0) << replayed.text;
        EXPECT_NE(replayed.text.find("the same end as the recording"), std::string::npos)
            << replayed.text;
        EXPECT_NE(replayed.text.find("score " + std::to_string(*recording.score) + ", moves left " +
                                     std::to_string(*recording.movesLeft)),
                  std::string::npos)
            << replayed.text;
    }
}

TEST_F(Replay, AReplayWithAnInputMissingEndsElsewhereAndSaysSo) {
    Recording recording = record(14, 9);
    ASSERT_GT(recording.inputs.size(), 8u);
    // Drop one whole swap (press, drag, release) from the middle.
    recording.inputs.erase(recording.inputs.begin() + 3, recording.inputs.begin() + 6);
    const Replayed replayed = replay(recording);
    EXPECT_EQ(replayed.code, 1) << replayed.text;
    EXPECT_NE(replayed.text.find("the end differs from the recording"), std::string::npos)
        << replayed.text;
}

TEST_F(Replay, AFailedHeadlessGameLeavesAReplayOfItsFailure) {
    const std::filesystem::path folder = std::filesystem::path(path_).replace_extension("d");
    ProgramOptions options;
    options.headless = true;
    options.level = 14;
    options.seed = 3;
    // No swap settles this fast: the first move fails.
    options.restLimit = 0.1f;
    options.failureReplayDirectory = folder.string();
    std::FILE* out = std::tmpfile();
    HeadlessPlay play(options);
    EXPECT_EQ(play.run(out), 1);
    const std::string printed = readAll(out);
    std::fclose(out);
    LevelManager::destroyInstance();
    const std::string written = play.summary().failureReplay;
    ASSERT_TRUE(play.summary().stuck) << printed;
    EXPECT_EQ(written, (folder / "level-14-seed-3.replay").string());
    EXPECT_NE(printed.find("fault replay: " + written), std::string::npos) << printed;
    std::string error;
    const std::optional<Recording> recording = readRecording(written, &error);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->level, 14);
    EXPECT_EQ(recording->seed, 3u);
    // The three touches of the one swap that never settled.
    EXPECT_EQ(recording->inputs.size(), 3u);
    EXPECT_EQ(recording->movesLeft, play.summary().movesLeft);
    const Replayed replayed = replay(*recording);
    EXPECT_EQ(replayed.code, 0) << replayed.text;
    EXPECT_NE(replayed.text.find("3 inputs"), std::string::npos) << replayed.text;
    EXPECT_NE(replayed.text.find("the same end as the recording"), std::string::npos)
        << replayed.text;
}

struct BadFile {
    const char* text;
    const char* error;
};

TEST(ReplayFile, BadRecordingsAreRefusedWithTheLine) {
    const BadFile cases[] = {
        {"", "line 1: not a recording"},
        {"vellomar-replay 1\nlevel 0\nend 3\n", "line 2: cannot read \"level 0\""},
        {"vellomar-replay 1\ntouch 5 sideways 0 1 2\nend 9\n", "line 2: cannot read"},
        {"vellomar-replay 1\ntouch 5 began 0 1 2\ntouch 4 ended 0 1 2\nend 9\n",
         "line 3: cannot read"},
        {"vellomar-replay 1\nlevel 2\n", "has no \"end\" line"},
        {"vellomar-replay 1\ntouch 12 began 0 1 2\nend 9\n", "after the end frame"},
    };
    for (const BadFile& c : cases) {
        std::string error;
        EXPECT_FALSE(parseRecording(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
    Recording good;
    good.level = 3;
    good.seed = 77;
    good.inputs.push_back({4, {false, engine::TouchPhase::Moved, 0, {12.5f, 700.25f}, {}, false}});
    good.inputs.push_back(
        {9, {true, engine::TouchPhase::Began, 0, {}, engine::KeyCode::Back, true}});
    good.endFrame = 20;
    good.score = 120;
    good.board = "   r   y\n";
    std::string error;
    const std::optional<Recording> back = parseRecording(recordingText(good), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(recordingText(*back), recordingText(good));
}

}  // namespace
}  // namespace vellomar::app
