#pragma once

#include <string>

#include "engine/backends/sdl/SdlBackend.h"

namespace engine::sdl {

// The command-line flags every desktop program shares, so the demo and the game read them
// alike:
//   --screenshot FILE   write the window as a PNG after N frames, then quit
//   --frames N          the frame of the screenshot (default 1); alone: quit after N frames
//   --stats             print the frames per second once a second
// A program loops over its arguments, offers each to parseDesktopFlag and handles what
// comes back NotMine itself; after the loop finishDesktopFlags settles what depends on
// several flags.
class DesktopFlags {
public:
    enum class Result { Consumed, NotMine, Error };

    // Looks at argv[i] (and its value); on Consumed `i` points at the last argument used.
    // On Error, error() says what is wrong in words for the user.
    Result parse(int argc, char** argv, int& i);
    void finish();

    const SdlBackendOptions& options() const { return options_; }
    const std::string& error() const { return error_; }

    // The lines of a usage text for these flags.
    static const char* usage();

private:
    SdlBackendOptions options_;
    bool framesGiven_ = false;
    std::string error_;
};

// Whether a window a person can see can be opened here (an X or Wayland display is
// reachable, or SDL_VIDEODRIVER names a driver on purpose). Programs that can also run
// headless ask this first.
bool displayAvailable();

}  // namespace engine::sdl
