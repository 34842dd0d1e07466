#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/vellomar/ProgramOptions.h"

class Board;
namespace engine {
class HeadlessApp;
}

namespace vellomar::app {

class SandboxLayer;
struct Recording;

// The sandbox without a window: the same scene on the headless backend, played by random
// allowed swaps made with touches, as a person would drag them. After each move the board
// comes to rest and is printed as text; at the end a summary says how the level went.
// Time is simulated frame by frame, so a seed gives the same game on every machine.
class HeadlessPlay {
public:
    struct Summary {
        std::int64_t moves = 0;
        std::int32_t score = 0;
        std::int32_t movesLeft = 0;
        std::string result;  // the end banner, or why the play stopped
        double simulatedSeconds = 0;
        bool stuck = false;         // a move never came to rest
        std::string failureReplay;  // the recording written of a stuck game
    };

    explicit HeadlessPlay(ProgramOptions options);

    // Plays and writes the boards and the summary to `out`; answers the process exit code
    // (0 played, 1 the game could not start or got stuck).
    int run(std::FILE* out);
    const Summary& summary() const { return summary_; }

private:
    bool waitForRest(engine::HeadlessApp& app, SandboxLayer& sandbox, float limit) const;
    bool save(const Recording& recording, const std::string& path) const;
    // Writes the recording of a failed game into the failure folder and prints its path.
    void saveFailure(const Recording& recording, std::FILE* out);
    bool playMove(engine::HeadlessApp& app, SandboxLayer& sandbox, std::uint32_t pick,
                  std::FILE* out);
    void finish(engine::HeadlessApp& app, SandboxLayer& sandbox, std::FILE* out);

    ProgramOptions options_;
    Summary summary_;
};

}  // namespace vellomar::app
