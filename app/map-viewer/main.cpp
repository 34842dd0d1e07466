// vellomar-map: shows the level map in the desktop window with a chosen progress.
//
//   vellomar-map [--top N] [--stars N] [--lives N] [--won] [--overview] [--data DIR]
//                [--screenshot FILE] [--frames N] [--stats]
//
// A wrong flag prints the usage and exits with code 2; a launch that fails (no window, a
// catalogue that cannot be read, a top level beyond it) says why and exits with code 1.
#include <cstdio>
#include <optional>
#include <string>

#include "app/map-viewer/MapViewer.h"
#include "engine/backends/sdl/DesktopFlags.h"
#include "engine/backends/sdl/SdlBackend.h"

namespace {

using vellomar::mapviewer::ViewerOptions;

int usage(FILE* out) {
    std::fprintf(out,
                 "usage: vellomar-map [--top N] [--stars N] [--lives N] [--won] [--overview]\n"
                 "                    [--data DIR] [--screenshot FILE] [--frames N] [--stats]\n"
                 "  --top N      the highest unlocked level (default 1)\n"
                 "  --stars N    the stars of every level below it, 0-3 (default 2)\n"
                 "  --lives N    the lives left, 0-5 (default 5)\n"
                 "  --won        the marker walks to the top level, as after winning\n"
                 "  --overview   open the chapter overview\n"
                 "  --data DIR   the progress store's folder (default: a new temporary one)\n"
                 "%s",
                 engine::sdl::DesktopFlags::usage());
    return 2;
}

std::optional<int> readNumber(const char* text, int low, int high) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == std::string(text).size() && value >= low && value <= high) {
            return value;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Reads one of the viewer's own flags at argv[i]; an error text, or empty when it was fine.
// `mine` is left false for a flag that is not the viewer's.
std::string parseOwnFlag(int argc, char** argv, int& i, ViewerOptions& options, bool& mine) {
    const std::string arg = argv[i];
    struct Numeric {
        const char* flag;
        int* into;
        int low, high;
    };
    const Numeric numbers[] = {{"--top", &options.top, 1, 100000},
                               {"--stars", &options.stars, 0, 3},
                               {"--lives", &options.lives, 0, 5}};
    if (arg == "--won" || arg == "--overview") {
        mine = true;
        (arg == "--won" ? options.won : options.overview) = true;
        return {};
    }
    mine = arg == "--data";
    for (const Numeric& n : numbers) {
        mine = mine || arg == n.flag;
    }
    if (!mine) {
        return {};
    }
    if (i + 1 >= argc) {
        return arg + " needs a value";
    }
    const char* value = argv[++i];
    if (arg == "--data") {
        options.dataDirectory = value;
        return {};
    }
    for (const Numeric& n : numbers) {
        if (arg == n.flag) {
            const std::optional<int> number = readNumber(value, n.low, n.high);
            if (!number) {
                return arg + " takes a whole number from " + std::to_string(n.low) + " to " +
                       std::to_string(n.high) + ", not \"" + value + "\"";
            }
            *n.into = *number;
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    using Result = engine::sdl::DesktopFlags::Result;
    ViewerOptions options;
    engine::sdl::DesktopFlags flags;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        }
        bool mine = false;
        if (const std::string error = parseOwnFlag(argc, argv, i, options, mine); mine) {
            if (!error.empty()) {
                std::fprintf(stderr, "vellomar-map: %s\n", error.c_str());
                return usage(stderr);
            }
            continue;
        }
        switch (flags.parse(argc, argv, i)) {
            case Result::Consumed:
                break;
            case Result::Error:
                std::fprintf(stderr, "vellomar-map: %s\n", flags.error().c_str());
                return usage(stderr);
            case Result::NotMine:
                std::fprintf(stderr, "vellomar-map: unknown argument \"%s\"\n", arg.c_str());
                return usage(stderr);
        }
    }
    flags.finish();
    options.window = flags.options();
    engine::sdl::SdlBackend backend(options.window);
    vellomar::mapviewer::MapViewer viewer(options);
    const int code = backend.run(viewer);
    if (!viewer.error().empty()) {
        std::fprintf(stderr, "vellomar-map: %s\n", viewer.error().c_str());
        return 1;
    }
    return code;
}
