#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"

namespace vellomar::app {

// A played game as `vellomar --record FILE` writes it: what started it (level, seed, how
// it was played) and every touch and key the engine was fed, with the frame it came
// before. Played back (`--replay FILE`) from the same start, the same inputs at the same
// frames give the same game to the last frame: the rules take their time from frames and
// their chances from the seed.
//
// The file is text, one record per line (docs/replay-format.md):
//
//     vellomar-replay 1
//     level 3
//     seed 17
//     mode headless
//     touch 120 began 0 360.0 640.0
//     key 300 6 up
//     end 905
//     score 2140
//     moves-left 11
//     board
//        r   y ...
struct Recording {
    struct Input {
        std::uint64_t frame = 0;
        engine::EventDispatcher::Input input;
    };

    int level = 1;
    std::uint32_t seed = 0;
    // "headless" (random moves without a window) or "sandbox" (the board in the window).
    std::string mode = "headless";
    std::vector<Input> inputs;
    // The frame count when the recording stopped.
    std::uint64_t endFrame = 0;
    // How the game stood at the end, when the recorder could tell (headless play).
    std::optional<std::int32_t> score;
    std::optional<std::int32_t> movesLeft;
    std::string board;
};

// Text of a recording, and back; a bad file gives a message naming the line.
std::string recordingText(const Recording& recording);
std::optional<Recording> parseRecording(const std::string& text, std::string* error);
bool writeRecording(const Recording& recording, const std::string& path, std::string* error);
std::optional<Recording> readRecording(const std::string& path, std::string* error);

// While alive, appends every input the engine is fed to `into`, with its frame.
class InputRecorder {
public:
    explicit InputRecorder(Recording& into);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

private:
    Recording& into_;
};

// While alive, feeds the recording's inputs in at the start of the frames they came
// before, as a backend would; done() once every input is in and the end frame reached.
class InputReplayer {
public:
    explicit InputReplayer(const Recording& recording);
    ~InputReplayer();
    InputReplayer(const InputReplayer&) = delete;
    InputReplayer& operator=(const InputReplayer&) = delete;

    bool done() const;

private:
    void feed();

    const Recording& recording_;
    std::size_t next_ = 0;
};

}  // namespace vellomar::app
