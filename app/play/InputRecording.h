#pragma once

#include <cstdint>
#include <functional>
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
// A soak game (mode "soak" or "impatient") also names its board and its moves, and keeps
// what its player did besides touching: boosters armed and disarmed, pauses. Its end says
// how it failed.
//
// The file is text, one record per line (docs/replay-format.md):
//
//     vellomar-replay 2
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
    // What a player of a soak game does besides touching, as the play scene's booster bar
    // and pause button would do it: arm a booster (`value` its BoosterType, 0 disarms it),
    // pause or resume (`value` 1 or 0).
    struct Action {
        enum class Kind { None, Booster, Pause };
        Kind kind = Kind::None;
        int value = 0;
    };
    struct Input {
        std::uint64_t frame = 0;
        engine::EventDispatcher::Input input;
        // When not None, this record is the action, not an input of the engine.
        Action action;
    };

    int level = 1;
    std::uint32_t seed = 0;
    // "headless" (random moves without a window), "sandbox" (the board in the window),
    // "soak" (random swaps at rest) or "impatient" (the impatient player).
    std::string mode = "headless";
    // A soak game: the fixture level played instead of level `level` (its name, empty for
    // a level of the catalogue), the board of the level (0-based), and whether the moves
    // were endless (the soak at rest) or the level's own.
    std::string fixture;
    int boardIndex = 0;
    bool endlessMoves = false;
    std::vector<Input> inputs;
    // The frame count when the recording stopped.
    std::uint64_t endFrame = 0;
    // How the game stood at the end, when the recorder could tell (headless play).
    std::optional<std::int32_t> score;
    std::optional<std::int32_t> movesLeft;
    // How a failed soak game failed ("stuck", "invalid" or "missed-win"; "crash" when its
    // worker died and died again at the end frame when the game was played once more,
    // "crash-unrepeated" when it played to its end that time), empty otherwise.
    std::string failure;
    std::string board;

    bool soakGame() const { return mode == "soak" || mode == "impatient"; }
};

// What differs between the recorded end and another one, as "; "-ended phrases ("" when
// nothing does or the recording does not know its end).
std::string endDifferences(const Recording& recorded, std::int32_t score, std::int32_t movesLeft,
                           const std::string& board);

// Text of a recording, and back; a bad file gives a message naming the line.
std::string recordingText(const Recording& recording);
// The lines of a recording that come before its inputs (the format, the level, the seed,
// how it was played), and the line of one input or action.
std::string recordingHeadText(const Recording& recording);
std::string recordLine(const Recording::Input& record);
std::optional<Recording> parseRecording(const std::string& text, std::string* error);
bool writeRecording(const Recording& recording, const std::string& path, std::string* error);
std::optional<Recording> readRecording(const std::string& path, std::string* error);

// While alive, appends every input the engine is fed to `into`, with its frame; act()
// appends an action the same way. `onRecord`, when given, hears of each record as it is
// kept.
class InputRecorder {
public:
    using OnRecord = std::function<void(const Recording::Input&)>;

    explicit InputRecorder(Recording& into, OnRecord onRecord = {});
    ~InputRecorder();
    void act(const Recording::Action& action);
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

private:
    void keep(const Recording::Input& record);

    Recording& into_;
    OnRecord onRecord_;
};

// While alive, feeds the recording's inputs in at the start of the frames they came
// before, as a backend would, and hands its actions to `act` in their place among them
// (`fed`, when given, hears of every record fed, input or action);
// done() once the end frame is reached (it feeds the inputs of the end frame, which came
// after the last frame, then).
class InputReplayer {
public:
    using ActionHandler = std::function<void(const Recording::Action&)>;

    explicit InputReplayer(const Recording& recording, ActionHandler act = {},
                           std::function<void()> fed = {});
    ~InputReplayer();
    InputReplayer(const InputReplayer&) = delete;
    InputReplayer& operator=(const InputReplayer&) = delete;

    bool done();

private:
    void feed();

    const Recording& recording_;
    ActionHandler act_;
    std::function<void()> fed_;
    std::size_t next_ = 0;
};

}  // namespace vellomar::app
