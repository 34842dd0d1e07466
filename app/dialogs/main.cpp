// vellomar-dialogs: shows one level dialog in the desktop window, over the play background.
//
//   vellomar-dialogs [--dialog NAME] [--level N] [--lives N] [--score N] [--stars N]
//                    [--buy ROW] [--data DIR] [--screenshot FILE] [--frames N] [--stats]
//
// A wrong flag prints the usage and exits with code 2; a launch that fails (no window, a
// catalogue that cannot be read, no such level) says why and exits with code 1.
#include <cstdio>
#include <optional>
#include <string>

#include "app/dialogs/DialogViewer.h"
#include "engine/backends/sdl/DesktopFlags.h"
#include "engine/backends/sdl/SdlBackend.h"

namespace {

using vellomar::dialogs::ViewerOptions;

int usage(FILE* out) {
    std::fprintf(
        out,
        "usage: vellomar-dialogs [--dialog NAME] [--level N] [--lives N] [--score N]\n"
        "                        [--stars N] [--buy ROW] [--data DIR] [--screenshot FILE]\n"
        "                        [--frames N] [--stats]\n"
        "  --dialog NAME  one of %s (default open)\n"
        "  --level N      the level the dialog is for (default 1)\n"
        "  --lives N      lives left after the loss, 0-4, for heart (default 3)\n"
        "  --score N      the score the win dialog shows (default 12340)\n"
        "  --stars N      the stars the win dialog bursts, 0-3 (default 3)\n"
        "  --buy ROW      coins: the host confirms the pack of that row (0-10) after 1 s\n"
        "  --data DIR     the progress store's folder (default: a new temporary one)\n"
        "%s",
        vellomar::dialogs::dialogNames(), engine::sdl::DesktopFlags::usage());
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
    const Numeric numbers[] = {{"--level", &options.level, 1, 100000},
                               {"--lives", &options.lives, 0, 4},
                               {"--score", &options.score, 0, 999999999},
                               {"--stars", &options.stars, 0, 3},
                               {"--buy", &options.buyRow, 0, 10}};
    mine = arg == "--dialog" || arg == "--data";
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
    if (arg == "--dialog") {
        options.dialog = value;
        return vellomar::dialogs::isDialogName(value)
                   ? ""
                   : "unknown dialog \"" + std::string(value) + "\"";
    }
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
                std::fprintf(stderr, "vellomar-dialogs: %s\n", error.c_str());
                return usage(stderr);
            }
            continue;
        }
        switch (flags.parse(argc, argv, i)) {
            case Result::Consumed:
                break;
            case Result::Error:
                std::fprintf(stderr, "vellomar-dialogs: %s\n", flags.error().c_str());
                return usage(stderr);
            case Result::NotMine:
                std::fprintf(stderr, "vellomar-dialogs: unknown argument \"%s\"\n", arg.c_str());
                return usage(stderr);
        }
    }
    flags.finish();
    options.window = flags.options();
    engine::sdl::SdlBackend backend(options.window);
    vellomar::dialogs::DialogViewer viewer(options);
    const int code = backend.run(viewer);
    if (!viewer.error().empty()) {
        std::fprintf(stderr, "vellomar-dialogs: %s\n", viewer.error().c_str());
        return 1;
    }
    return code;
}
