/*
 * Reads shared command-line flags into one options object and probes for a usable display. The
 * caller offers arguments to parse one at a time, then calls finish once, because the meaning of
 * --frames depends on whether a screenshot was also requested. Parse failures leave their text in
 * error_.
 */
#include "engine/backends/sdl/DesktopFlags.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace engine::sdl {

namespace {

constexpr long kMaxFrames = 1000000;

bool parseCount(const char* text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // strtol stops at the first character it can't read, so "30x" fails on *end. A number too big
    // for long comes back as LONG_MAX and fails the range check, which also keeps the cast to int
    // in range. value is untouched on failure.
    if (*text == '\0' || *end != '\0' || parsed < 1 || parsed > kMaxFrames) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace

DesktopFlags::Result DesktopFlags::parse(int argc, char** argv, int& i) {
    const std::string flag = argv[i];
    if (flag == "--stats") {
        options_.stats = true;
        return Result::Consumed;
    }
    if (flag != "--screenshot" && flag != "--frames") {
        return Result::NotMine;
    }
    if (i + 1 >= argc) {
        error_ = flag + " needs a value";
        return Result::Error;
    }
    // Moves the caller's index onto the value: for "--frames 30" with i at 1, i comes back as 2.
    const char* value = argv[++i];
    if (flag == "--screenshot") {
        if (*value == '\0') {
            error_ = "--screenshot needs a file name";
            return Result::Error;
        }
        options_.screenshotPath = value;
        return Result::Consumed;
    }
    if (!parseCount(value, options_.screenshotFrames)) {
        error_ =
            "--frames wants a whole number from 1 to 1000000, not \"" + std::string(value) + "\"";
        return Result::Error;
    }
    framesGiven_ = true;
    return Result::Consumed;
}

void DesktopFlags::finish() {
    // framesGiven_ tells an explicit --frames 1 from the default, which must not make the program
    // quit.
    if (options_.screenshotPath.empty() && framesGiven_) {
        options_.quitAfterFrames = options_.screenshotFrames;
    }
}

const char* DesktopFlags::usage() {
    return "  --screenshot FILE  write the window as a PNG after N frames, then quit\n"
           "  --frames N         the frame of the screenshot (default 1); alone: quit after N\n"
           "  --stats            print the frames per second once a second\n";
}

bool displayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // Without a display SDL falls back to drivers that draw into memory; those count only
    // when asked for on purpose (SDL_VIDEODRIVER=offscreen, for screenshots on a server).
    const std::string driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver == "offscreen" || driver == "dummy";
    // SDL counts subsystem starts, so this undoes only the probe's own and leaves a caller's
    // running video alone.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return !invisible || std::getenv("SDL_VIDEODRIVER") != nullptr;
}

}  // namespace engine::sdl
