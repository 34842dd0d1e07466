#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/sdl/SdlBackend.h"

// The command line of the viewer programs (vellomar-dialogs, vellomar-map): their own flags
// (switches, bounded whole numbers, texts) followed by the window flags every desktop
// program takes, and the run of the viewer in the window.
namespace vellomar::app {

struct ViewerFlag {
    const char* name = nullptr;
    bool* on = nullptr;     // a switch: set when given
    int* number = nullptr;  // a whole number from low to high
    int low = 0;
    int high = 0;
    std::string* text = nullptr;  // a text, refused when `check` answers an error
    std::function<std::string(const std::string&)> check = nullptr;
};

// Reads argv. Answers -1 when the viewer may run (its window options in `window`), 0 after
// printing `usage` for --help, 2 after naming a wrong argument and printing `usage` to
// stderr. `usage` writes the viewer's lines; the window flags' lines follow.
int parseViewerCommandLine(int argc, char** argv, const char* program,
                           const std::vector<ViewerFlag>& flags,
                           const std::function<void(FILE*)>& usage,
                           engine::sdl::SdlBackendOptions& window);

// The start the viewers share: their window, the progress store in the folder asked for or
// in a temporary one (removed with this object, so looking never touches the player's
// progress), and the game's shared resources.
class ViewerLaunch {
public:
    explicit ViewerLaunch(std::string temporaryPrefix) : prefix_(std::move(temporaryPrefix)) {}
    ViewerLaunch(const ViewerLaunch&) = delete;
    ViewerLaunch& operator=(const ViewerLaunch&) = delete;
    ~ViewerLaunch();

    // An error text for the user, or empty when the viewer may build its scene.
    std::string start(const char* windowTitle, const std::string& dataDirectory);

private:
    std::string prefix_;
    std::string temporaryData_;
};

// Runs `viewer` in a window made from its options; a launch it could not make (no window,
// no catalogue) is named on stderr and exits 1.
template <typename Viewer, typename Options>
int runViewer(const char* program, const Options& options) {
    engine::sdl::SdlBackend backend(options.window);
    Viewer viewer(options);
    const int code = backend.run(viewer);
    if (!viewer.error().empty()) {
        std::fprintf(stderr, "%s: %s\n", program, viewer.error().c_str());
        return 1;
    }
    return code;
}

}  // namespace vellomar::app
