/*
 * Turns argv into a ParsedOptions, stopping at the first argument it cannot accept. Each flag
 * other than help is offered to the desktop backend's parser first, and to parseGameFlag only when
 * that parser leaves it. parseGameFlag judges one flag with its value; checkCombination judges the
 * flags together once the loop is over, since they may come in any order. Errors travel as text,
 * and an empty text means success.
 */
#include "app/vellomar/ProgramOptions.h"

#include <string_view>

#include "app/CommandLineNumber.h"
#include "engine/backends/sdl/DesktopFlags.h"

namespace vellomar::app {

namespace {

// The game's own flags; answers an error text, empty when argv[i] was taken (and `i`
// moved to its value), or "?" when the flag is not one of them.
std::string parseGameFlag(int argc, char** argv, int& i, ProgramOptions& options) {
    const std::string_view flag = argv[i];
    // The two switches take no value, so `i` stays where it is and the next argument is read as a
    // flag of its own.
    if (flag == "--headless" || flag == "--autoplay") {
        (flag == "--headless" ? options.headless : options.autoplay) = true;
        return {};
    }
    // The name is checked before the value is looked for, so an unknown last argument is reported
    // as unknown and not as lacking a value.
    if (flag != "--sandbox" && flag != "--level" && flag != "--seed" && flag != "--data" &&
        flag != "--moves" && flag != "--record" && flag != "--replay" && flag != "--replays") {
        return "?";
    }
    if (i + 1 >= argc) {
        return std::string(flag) + " needs a value";
    }
    // Moves `i` onto the value; the loop in parseProgramOptions then steps past it. With --seed at
    // index 1, `i` leaves here as 2 and the next flag is read at 3.
    const std::string_view value = argv[++i];
    const std::string bad = "bad value \"" + std::string(value) + "\" for " + std::string(flag);
    if (flag == "--data" || flag == "--record" || flag == "--replay" || flag == "--replays") {
        const bool folder = flag == "--data" || flag == "--replays";
        // An empty path means "not given" in ProgramOptions, so storing an empty value would
        // quietly drop the flag.
        if (value.empty()) {
            return bad + (folder ? ": an empty folder name" : ": an empty file name");
        }
        (flag == "--data"      ? options.dataDirectory
         : flag == "--record"  ? options.recordPath
         : flag == "--replays" ? options.failureReplayDirectory
                               : options.replayPath) = value;
        return {};
    }
    std::optional<std::int64_t> number;
    if (flag == "--sandbox" || flag == "--level") {
        using Start = ProgramOptions::Start;
        const Start start = flag == "--sandbox" ? Start::Sandbox : Start::Level;
        // `start` leaves Game only after a valid number, so this catches the second of two
        // different flags: --level 3 --sandbox 4 stops here. Repeating the same flag is allowed
        // and the last number wins.
        if (options.start != Start::Game && options.start != start) {
            return "--level and --sandbox cannot be combined: choose one";
        }
        // The upper bound keeps the number within an int for the cast below; level and start
        // change together or not at all.
        number = parseNumber(value, 1, 100000);
        if (number) {
            options.level = static_cast<int>(*number);
            options.start = start;
        }
        return number ? std::string() : bad + ": a level number from 1 is expected";
    }
    if (flag == "--seed") {
        // 4294967295 is the largest 32-bit unsigned value, so the cast loses nothing. Zero is a
        // real seed, since the optional tells it apart from no seed.
        number = parseNumber(value, 0, 4294967295LL);
        if (number) {
            options.seed = static_cast<std::uint32_t>(*number);
        }
        return number ? std::string() : bad + ": a number from 0 to 4294967295 is expected";
    }
    // Only --moves gets this far, as the branches above return for the other flags. A new flag
    // with a value needs its own branch before this line.
    number = parseNumber(value, 1, 1000000000LL);
    if (number) {
        options.moves = *number;
    }
    return number ? std::string() : bad + ": a number of moves from 1 is expected";
}

// Flags that only make sense with others; empty when the combination is fine.
std::string checkCombination(const ProgramOptions& options, bool movesGiven) {
    // Headless counts as the sandbox's board whatever `start` says: --level 3 --headless
    // --autoplay passes, while --level 3 --autoplay is refused below.
    const bool sandboxBoard = options.headless || options.start == ProgramOptions::Start::Sandbox;
    if (options.autoplay && !sandboxBoard) {
        return "--autoplay plays the sandbox's board: add --sandbox N (or use --headless)";
    }
    // The value alone cannot show whether the flag was typed, because 1000 is also the default;
    // hence the separate movesGiven.
    if (movesGiven && !options.autoplay && !options.headless) {
        return "--moves limits the automatic play: add --autoplay or --headless";
    }
    if (!options.recordPath.empty() && !sandboxBoard) {
        return "--record records the sandbox's board: add --sandbox N or --headless";
    }
    // `options.seed` is tested for presence, not value, so --seed 0 conflicts with a replay too.
    if (!options.replayPath.empty() &&
        (!options.recordPath.empty() || options.autoplay || options.seed ||
         options.start != ProgramOptions::Start::Game)) {
        return "--replay takes the level and the seed from its file: use it alone (or with "
               "--headless)";
    }
    return {};
}

}  // namespace

// After an error the options read so far stay in the result, so a caller must ask ok() before
// using them.
ParsedOptions parseProgramOptions(int argc, char** argv) {
    using Result = engine::sdl::DesktopFlags::Result;
    ParsedOptions parsed;
    engine::sdl::DesktopFlags desktop;
    bool movesGiven = false;
    for (int i = 1; i < argc; ++i) {
        // Taken before either parser can move `i`, so the error below names the flag itself and
        // not its value.
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            parsed.options.help = true;
            continue;
        }
        const Result result = desktop.parse(argc, argv, i);
        if (result == Result::Error) {
            parsed.error = desktop.error();
            return parsed;
        }
        if (result == Result::Consumed) {
            continue;
        }
        movesGiven = movesGiven || arg == "--moves";
        const std::string error = parseGameFlag(argc, argv, i, parsed.options);
        // The "?" answer must be tested before the general error check, or it would reach the user
        // as the message.
        if (error == "?") {
            parsed.error = "unknown argument \"" + std::string(arg) + "\"";
            return parsed;
        }
        if (!error.empty()) {
            parsed.error = error;
            return parsed;
        }
    }
    desktop.finish();
    parsed.options.window = desktop.options();
    // Needs the whole command line: --autoplay --sandbox 3 is as good as the reverse order, but
    // would fail if it were judged flag by flag.
    parsed.error = checkCombination(parsed.options, movesGiven);
    return parsed;
}

// The defaults quoted in this text (level 1, 1000 moves, soak-replays) are written out by hand and
// must change along with those in ProgramOptions.
std::string programUsage() {
    return std::string(
               "usage: vellomar [--level N | --sandbox N] [--seed N] [--data DIR]\n"
               "                [--screenshot FILE] [--frames N] [--stats]\n"
               "                [--autoplay] [--headless] [--moves N]\n"
               "  (no flag)          the game: splash, start screen, level map, levels\n"
               "  --level N          start in level N's play scene (the map is behind it)\n"
               "  --sandbox N        only the first board of level N, played with the mouse\n"
               "  --seed N           fix the random generators (default: from the clock)\n"
               "  --data DIR         where the player's progress is stored\n"
               "  --autoplay         the sandbox's board plays itself by random allowed swaps\n"
               "  --headless         no window: the first board of level N (--level or\n"
               "                     --sandbox, default 1) played by random allowed moves,\n"
               "                     the board printed as text after each\n"
               "  --moves N          the most moves of the automatic play (default 1000)\n"
               "  --record FILE      write the seed and every input, with its frame, to FILE\n"
               "                     (with --headless or --sandbox N)\n"
               "  --replay FILE      play a recording back to its end, in the window or\n"
               "                     --headless; headless, it checks that the end is the same\n"
               "  --replays DIR      where --headless writes the recording of a game that\n"
               "                     fails (default soak-replays)\n") +
           engine::sdl::DesktopFlags::usage();
}

}  // namespace vellomar::app
