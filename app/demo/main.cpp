// vellomar-demo: opens the desktop window with a few nodes of every drawing kind.
//
//   vellomar-demo [--screenshot FILE] [--frames N] [--stats]
//
// --screenshot writes the window as a PNG after N frames (default 1) and ends the program;
// --frames alone ends it after N frames; --stats prints the frames per second once a second. A
// wrong flag prints the usage and exits with code 2.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/demo/DemoApp.h"
#include "engine/backends/sdl/SdlBackend.h"

namespace {

constexpr const char* kUsage =
    "usage: vellomar-demo [--screenshot FILE] [--frames N] [--stats]\n"
    "  --screenshot FILE  write the window as a PNG after N frames, then quit\n"
    "  --frames N         the frame of the screenshot (default 1); alone: quit after N\n"
    "  --stats            print frames per second once a second\n";

int usage(const std::string& problem) {
    std::fprintf(stderr, "vellomar-demo: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

bool parseCount(const std::string& text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < 1 || parsed > 1000000) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::sdl::SdlBackendOptions options;
    bool framesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == "--stats") {
            options.stats = true;
        } else if (flag == "--screenshot" && hasValue) {
            options.screenshotPath = argv[++i];
        } else if (flag == "--frames" && hasValue) {
            framesGiven = true;
            if (!parseCount(argv[++i], options.screenshotFrames)) {
                return usage("--frames wants a whole number from 1, not \"" + std::string(argv[i]) +
                             "\"");
            }
        } else if (flag == "--help" || flag == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if ((flag == "--screenshot" || flag == "--frames") && !hasValue) {
            return usage(flag + " needs a value");
        } else {
            return usage("unknown argument \"" + flag + "\"");
        }
    }
    if (options.screenshotPath.empty() && framesGiven) {
        options.quitAfterFrames = options.screenshotFrames;
    }
    engine::sdl::SdlBackend backend(options);
    vellomar::demo::DemoApp app;
    return backend.run(app);
}
