// What a re-run of a crashed soak game streams becomes its replay only when it makes a
// sound recording: a death may cut the stream anywhere, and a cut or bad stream must never
// give a file that the reader accepts but that plays another game.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "app/play/InputRecording.h"
#include "app/soak/CrashRerun.h"

namespace {

using vellomar::app::parseRecording;
using vellomar::app::Recording;
using vellomar::app::recordingHeadText;
using vellomar::app::recordingText;
using vellomar::app::streamedRecording;

std::string soakHead(const char* mode = "soak") {
    Recording head;
    head.mode = mode;
    head.level = 14;
    head.seed = 3;
    head.boardIndex = 1;
    head.endlessMoves = true;
    return recordingHeadText(head);
}

// As SoakGame streams a game: the head, the frame at the start, then frames and inputs.
const std::string kBody =
    "frame 2\nframe 3\ntouch 3 began 0 100 200\nframe 4\nbooster 4 bomb\nframe 5\n"
    "touch 5 ended 0 110 200\nframe 6\n";

struct StreamCase {
    const char* name;
    std::string stream;
    bool accepted;
    std::size_t inputs = 0;
    std::uint64_t end = 0;
};

void PrintTo(const StreamCase& c, std::ostream* out) {
    *out << c.name;
}

class CrashStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(CrashStream, BecomesARecordingOnlyWhenSound) {
    const StreamCase& c = GetParam();
    std::string error;
    const std::optional<Recording> recording = streamedRecording(c.stream, "crash", &error);
    ASSERT_EQ(recording.has_value(), c.accepted) << error;
    if (!recording) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(recording->inputs.size(), c.inputs);
    EXPECT_EQ(recording->endFrame, c.end);
    EXPECT_EQ(recording->failure, "crash");
    EXPECT_EQ(recording->level, 14);
    EXPECT_EQ(recording->seed, 3u);
    EXPECT_EQ(recording->boardIndex, 1);
    EXPECT_TRUE(recording->endlessMoves);
    // What is written reads back as the same game.
    const std::optional<Recording> again = parseRecording(recordingText(*recording), &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(recordingText(*again), recordingText(*recording));
}

INSTANTIATE_TEST_SUITE_P(
    Streams, CrashStream,
    ::testing::Values(
        StreamCase{"whole", soakHead() + kBody, true, 3, 6},
        StreamCase{"cut_inside_an_input", soakHead() + kBody + "touch 6 mov", true, 3, 6},
        StreamCase{"cut_inside_a_frame_line", soakHead() + "frame 2\nframe 3\nfra", true, 0, 3},
        StreamCase{"input_of_the_last_frame", soakHead() + "frame 2\ntouch 2 began 0 1 2\n", true,
                   1, 2},
        StreamCase{"empty", "", false},
        StreamCase{"cut_inside_the_head", soakHead().substr(0, 30), false},
        StreamCase{"head_without_a_frame", soakHead(), false}, StreamCase{"no_head", kBody, false},
        StreamCase{"a_line_no_game_streams", soakHead() + "frame 2\nhello world\nframe 3\n", false},
        StreamCase{"an_end_of_its_own", soakHead() + "frame 2\nend 2\nframe 3\n", false},
        StreamCase{"a_board_of_its_own", soakHead() + "frame 2\nboard\n r y\n", false},
        StreamCase{"a_frame_going_back", soakHead() + "frame 4\nframe 3\n", false},
        StreamCase{"a_frame_without_a_number", soakHead() + "frame 2\nframe x\n", false},
        StreamCase{"an_input_after_the_last_frame", soakHead() + "frame 2\ntouch 3 began 0 1 2\n",
                   false},
        StreamCase{"a_broken_input", soakHead() + "frame 2\ntouch 2 jumped 0 1 2\nframe 3\n",
                   false},
        StreamCase{"not_a_soak_game", soakHead("headless") + kBody, false}));

// However a death cuts a good stream, what is accepted is the game as far as it came: the
// same head and the first of its inputs, never another game.
TEST(CrashStreamCut, EveryCutGivesAPrefixOfTheGameOrNothing) {
    const std::string stream = soakHead() + kBody;
    std::string error;
    const std::optional<Recording> whole = streamedRecording(stream, "crash", &error);
    ASSERT_TRUE(whole) << error;
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        const std::optional<Recording> part =
            streamedRecording(stream.substr(0, cut), "crash", &error);
        if (!part) {
            continue;
        }
        SCOPED_TRACE("cut at " + std::to_string(cut));
        EXPECT_EQ(recordingHeadText(*part), recordingHeadText(*whole));
        ASSERT_LE(part->inputs.size(), whole->inputs.size());
        EXPECT_LE(part->endFrame, whole->endFrame);
        for (std::size_t k = 0; k < part->inputs.size(); ++k) {
            EXPECT_EQ(vellomar::app::recordLine(part->inputs[k]),
                      vellomar::app::recordLine(whole->inputs[k]));
            EXPECT_LE(part->inputs[k].frame, part->endFrame);
        }
    }
}

}  // namespace
