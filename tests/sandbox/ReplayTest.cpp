// A game recorded while it is played is played back, from its seed and its inputs alone,
// to the same end: the same score, the same moves left, the same board.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/play/InputRecording.h"
#include "app/vellomar/HeadlessPlay.h"
#include "app/vellomar/ReplayPlay.h"
#include "game/base/BoosterType.h"
#include "game/board/LevelManager.h"
#include "support/FileText.h"

namespace vellomar::app {
namespace {

using testsupport::fileText;

// The code starts at -1, which is neither the 0 of a matching end nor the 1 of a differing one.
struct Replayed {
    int code = -1;
    std::string text;
};

// Plays a recording back into a temporary file and returns what was printed. The text is read
// before the file is closed, which deletes it, and the level manager is dropped so the next game
// gets a new one.
Replayed replay(const Recording& recording) {
    std::FILE* out = std::tmpfile();
    Replayed result;
    result.code = replayHeadless(recording, out);
    result.text = fileText(out);
    std::fclose(out);
    LevelManager::destroyInstance();
    return result;
}

class Replay : public ::testing::Test {
protected:
    // Removing a path that does not exist is no error, so a test that never writes this file can
    // share the clean-up.
    void TearDown() override { std::filesystem::remove(path_); }

    // Plays level `level` with `seed` headless by random moves and records it.
    Recording record(int level, std::uint32_t seed) {
        ProgramOptions options;
        options.headless = true;
        options.level = level;
        options.seed = seed;
        options.recordPath = path_;
        std::FILE* out = std::tmpfile();
        // EXPECT is used because ASSERT can only return from a void function. A failed game
        // therefore still reaches the clean-up below.
        EXPECT_EQ(HeadlessPlay(options).run(out), 0) << fileText(out);
        std::fclose(out);
        LevelManager::destroyInstance();
        std::string error;
        std::optional<Recording> recording = readRecording(path_, &error);
        EXPECT_TRUE(recording) << error;
        // If the file could not be read, an empty recording goes back and the caller's own check
        // on the number of inputs stops the test.
        return recording.value_or(Recording{});
    }

    // The process id in the name keeps test processes that run at the same time off each other's
    // file.
    std::string path_ = (std::filesystem::temp_directory_path() /
                         ("vellomar-replay-" + std::to_string(::getpid()) + ".rec"))
                            .string();
};

TEST_F(Replay, ARecordedGameReplaysToTheSameEnd) {
    for (const int level : {1, 14, 22}) {
        const Recording recording = record(level, 5);
        ASSERT_GT(recording.inputs.size(), 3u) << "level " << level;
        // Both values are optional and are dereferenced below, so the test has to stop here if
        // either is missing.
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
    // A swap is three inputs, so more than 8 means at least three swaps. Indexes 3 to 5 are then
    // the second one, with play left after it.
    ASSERT_GT(recording.inputs.size(), 8u);
    // Drop one whole swap (press, drag, release) from the middle.
    recording.inputs.erase(recording.inputs.begin() + 3, recording.inputs.begin() + 6);
    const Replayed replayed = replay(recording);
    // Code 1 reports a different end; the replay itself still ran through.
    EXPECT_EQ(replayed.code, 1) << replayed.text;
    EXPECT_NE(replayed.text.find("the end differs from the recording"), std::string::npos)
        << replayed.text;
}

TEST_F(Replay, AFailedHeadlessGameLeavesAReplayOfItsFailure) {
    // Only the extension changes, so the folder keeps the process id in its name and stays apart
    // from other test processes.
    const std::filesystem::path folder = std::filesystem::path(path_).replace_extension("d");
    ProgramOptions options;
    options.headless = true;
    options.level = 14;
    options.seed = 3;
    // No swap settles this fast: the first move fails.
    options.restLimit = 0.1f;
    options.failureReplayDirectory = folder.string();
    std::FILE* out = std::tmpfile();
    // Kept as a named object because its summary is read after the run.
    HeadlessPlay play(options);
    EXPECT_EQ(play.run(out), 1);
    const std::string printed = fileText(out);
    std::fclose(out);
    LevelManager::destroyInstance();
    const std::string written = play.summary().failureReplay;
    ASSERT_TRUE(play.summary().stuck) << printed;
    // The file name is made from the level and the seed, here 14 and 3.
    EXPECT_EQ(written, (folder / "level-14-seed-3.replay").string());
    EXPECT_NE(printed.find("fault replay: " + written), std::string::npos) << printed;
    std::string error;
    const std::optional<Recording> recording = readRecording(written, &error);
    // The recording is already in memory, so the folder can go now, before the asserts below could
    // end the test and leave it behind.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->level, 14);
    EXPECT_EQ(recording->seed, 3u);
    // The three touches of the one swap that never settled.
    EXPECT_EQ(recording->inputs.size(), 3u);
    EXPECT_EQ(recording->movesLeft, play.summary().movesLeft);
    const Replayed replayed = replay(*recording);
    // A replay of a failed game still returns 0: the code tells whether the recorded end was
    // reached again, not whether the game went well.
    EXPECT_EQ(replayed.code, 0) << replayed.text;
    EXPECT_NE(replayed.text.find("3 inputs"), std::string::npos) << replayed.text;
    EXPECT_NE(replayed.text.find("the same end as the recording"), std::string::npos)
        << replayed.text;
}

// The error is matched as a part of the message, so a row may give just the piece that matters to
// it.
struct BadFile {
    const char* text;
    const char* error;
};

TEST(ReplayFile, BadRecordingsAreRefusedWithTheLine) {
    // Lines are counted from 1 with the header included. Besides unknown words, the rows cover a
    // frame that goes backwards (5, then 4), an input after the end frame (12 after 9) and a
    // missing end. Among the oversized values, 4294967298 is 2^32 + 2 and would wrap to level 2,
    // the seed 4294967296 would wrap to 0, and 2147483648 is one more than a 32-bit int holds.
    const BadFile cases[] = {
        {"", "line 1: not a recording"},
        {"vellomar-replay 1\nlevel 0\nend 3\n", "line 2: cannot read \"level 0\""},
        {"vellomar-replay 1\ntouch 5 sideways 0 1 2\nend 9\n", "line 2: cannot read"},
        {"vellomar-replay 1\ntouch 5 began 0 1 2\ntouch 4 ended 0 1 2\nend 9\n",
         "line 3: cannot read"},
        {"vellomar-replay 1\nlevel 2\n", "has no \"end\" line"},
        {"vellomar-replay 1\ntouch 12 began 0 1 2\nend 9\n", "after the end frame"},
        {"vellomar-replay 3\nlevel 2\nend 9\n", "line 1: not a recording"},
        {"vellomar-replay 2\nmode soak\nbooster 4 hammer\nend 9\n",
         "line 3: cannot read \"booster 4 hammer\""},
        {"vellomar-replay 2\nmode impatient\npause 4 maybe\nend 9\n", "line 3: cannot read"},
        {"vellomar-replay 2\nmode soak\nmoves some\nend 9\n", "line 3: cannot read"},
        {"vellomar-replay 2\nmode soak\nend 9\nfailure bored\n", "line 4: cannot read"},
        {"vellomar-replay 2\nfixture\nend 9\n", "line 2: cannot read"},
        {"vellomar-replay 2\nfixture two boards\nmode headless\nend 9\n",
         "only a soak game plays a fixture level"},
        // Values beyond their fields would wrap into another game.
        {"vellomar-replay 1\nlevel 2\nseed 4294967296\nend 9\n", "line 3: cannot read"},
        {"vellomar-replay 1\nlevel 4294967298\nend 9\n", "line 2: cannot read"},
        {"vellomar-replay 1\nlevel 2\nend 9\nscore 2147483648\n", "line 4: cannot read"},
    };
    for (const BadFile& c : cases) {
        std::string error;
        EXPECT_FALSE(parseRecording(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(ReplayFile, EveryKindOfRecordingReadsBackAsWritten) {
    using Action = Recording::Action;
    // An input is a frame, an engine event and an action. The event's first value is false for a
    // touch and true for a key. The coordinates are exact in binary, so a change in them comes
    // from the text form and not from float rounding.
    const Recording::Input touch{
        4, {false, engine::TouchPhase::Moved, 0, {12.5f, 700.25f}, {}, false}, {}};
    const Recording::Input key{
        9, {true, engine::TouchPhase::Began, 0, {}, engine::KeyCode::Back, true}, {}};
    Recording headless;
    headless.level = 3;
    headless.seed = 77;
    headless.inputs = {touch, key};
    headless.endFrame = 20;
    headless.score = 120;
    headless.board = "   r   y\n";
    // The other two recordings start as copies of the headless one, so they differ from it just in
    // the fields set below.
    Recording soak = headless;
    soak.mode = "soak";
    soak.level = 12;
    soak.boardIndex = 1;
    soak.endlessMoves = true;
    soak.failure = "stuck";
    Recording impatient = headless;
    impatient.mode = "impatient";
    impatient.fixture = "fixture conveyor with a 2 x 2 piece";
    impatient.failure = "missed-win";
    // Frames run 2, 4, 5, 5, 7, 9. Two inputs may share a frame, and their order has to survive:
    // here the pause ends before the booster is used.
    impatient.inputs = {{2, {}, {Action::Kind::Pause, 1}},
                        touch,
                        {5, {}, {Action::Kind::Pause, 0}},
                        {5, {}, {Action::Kind::Booster, static_cast<int>(BoosterType::Rubic)}},
                        {7, {}, {Action::Kind::Booster, 0}},
                        key};
    for (const Recording* recording : {&headless, &soak, &impatient}) {
        std::string error;
        const std::optional<Recording> back = parseRecording(recordingText(*recording), &error);
        ASSERT_TRUE(back) << error << "\n" << recordingText(*recording);
        // Comparing the texts covers what the format writes, but a field the writer left out would
        // be missing from both sides. The checks below therefore compare some fields directly.
        EXPECT_EQ(recordingText(*back), recordingText(*recording));
        EXPECT_EQ(back->fixture, recording->fixture);
        EXPECT_EQ(back->boardIndex, recording->boardIndex);
        EXPECT_EQ(back->endlessMoves, recording->endlessMoves);
        EXPECT_EQ(back->inputs.size(), recording->inputs.size());
    }
}

// A file with the version 1 header is still accepted, though newer recordings use words it does
// not have.
TEST(ReplayFile, AFileOfTheFirstVersionStillReads) {
    const char* text =
        "vellomar-replay 1\nlevel 4\nseed 9\nmode headless\ntouch 3 began 0 10 20\n"
        "touch 5 ended 0 10 20\nend 8\nscore 60\nmoves-left 19\nboard\n   r\n";
    std::string error;
    const std::optional<Recording> recording = parseRecording(text, &error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->level, 4);
    EXPECT_EQ(recording->mode, "headless");
    EXPECT_FALSE(recording->soakGame());
    EXPECT_EQ(recording->inputs.size(), 2u);
    EXPECT_EQ(recording->score, 60);
    // The board is the rest of the file after its own line, kept with its leading spaces and line
    // break because they place the pieces.
    EXPECT_EQ(recording->board, "   r\n");
}

}  // namespace
}  // namespace vellomar::app
