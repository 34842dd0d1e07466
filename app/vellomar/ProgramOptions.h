#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/backends/sdl/SdlBackend.h"

namespace vellomar::app {

// What the command line of `vellomar` asks for.
//
//   vellomar [--level N | --sandbox N] [--seed N] [--data DIR] [--screenshot FILE]
//            [--frames N] [--stats] [--autoplay] [--headless] [--moves N]
//            [--record FILE | --replay FILE] [--replays DIR]
//
// The window flags (--screenshot, --frames, --stats) are the desktop backend's own; the
// others belong to the game.
struct ProgramOptions {
    // What the window opens: the whole game from its splash, the play scene of one level
    // (over the level map, which it returns to), or the sandbox of one board.
    enum class Start { Game, Level, Sandbox };
    Start start = Start::Game;
    // The level (1-based) of --level and --sandbox, and the one the headless play plays.
    int level = 1;
    // Fixes the random generators; without it they are seeded from the clock.
    std::optional<std::uint32_t> seed;
    // Where the player's progress is stored (empty: the store's default folder).
    std::string dataDirectory;
    // The sandbox's board plays itself by random allowed swaps.
    bool autoplay = false;
    // Play without a window: random allowed moves, the board printed as text after each.
    bool headless = false;
    // The most moves the headless play or the autoplay makes (the level's own move count
    // ends it earlier).
    std::int64_t moves = 1000;
    // Where the seed and every input of the game are written (headless play and sandbox).
    std::string recordPath;
    // A recording to play back instead of playing; the level and seed are the recording's.
    std::string replayPath;
    // Where the headless play writes the recording of a game that fails (a board that never
    // comes to rest), so the failure can be replayed.
    std::string failureReplayDirectory = "soak-replays";
    // Simulated seconds a headless move may take to come to rest before the game fails.
    float restLimit = 60.0f;
    bool help = false;
    engine::sdl::SdlBackendOptions window;
};

// The outcome of reading the command line: the options, or the reason they are wrong.
struct ParsedOptions {
    ProgramOptions options;
    std::string error;  // empty when the command line is fine

    bool ok() const { return error.empty(); }
};

ParsedOptions parseProgramOptions(int argc, char** argv);

// The usage text, ending in a newline.
std::string programUsage();

}  // namespace vellomar::app
