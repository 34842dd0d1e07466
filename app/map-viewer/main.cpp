// vellomar-map: shows the level map in the desktop window with a chosen progress.
//
//   vellomar-map [--top N] [--stars N] [--lives N] [--won] [--overview] [--data DIR]
//                [--screenshot FILE] [--frames N] [--stats]
//
// A wrong flag prints the usage and exits with code 2; a launch that fails (no window, a
// catalogue that cannot be read, a top level beyond it) says why and exits with code 1.
#include <cstdio>

#include "app/map-viewer/MapViewer.h"
#include "app/vellomar/ViewerCommandLine.h"

namespace {

constexpr const char* kProgram = "vellomar-map";

void usage(FILE* out) {
    std::fputs(
        "usage: vellomar-map [--top N] [--stars N] [--lives N] [--won] [--overview]\n"
        "                    [--data DIR] [--screenshot FILE] [--frames N] [--stats]\n"
        "  --top N      the highest unlocked level (default 1)\n"
        "  --stars N    the stars of every level below it, 0-3 (default 2)\n"
        "  --lives N    the lives left, 0-5 (default 5)\n"
        "  --won        the marker walks to the top level, as after winning\n"
        "  --overview   open the chapter overview\n"
        "  --data DIR   the progress store's folder (default: a new temporary one)\n",
        out);
}

}  // namespace

int main(int argc, char** argv) {
    using vellomar::app::ViewerFlag;
    vellomar::mapviewer::ViewerOptions options;
    const std::vector<ViewerFlag> flags = {
        {.name = "--top", .number = &options.top, .low = 1, .high = 100000},
        {.name = "--stars", .number = &options.stars, .low = 0, .high = 3},
        {.name = "--lives", .number = &options.lives, .low = 0, .high = 5},
        {.name = "--won", .on = &options.won},
        {.name = "--overview", .on = &options.overview},
        {.name = "--data", .text = &options.dataDirectory},
    };
    const int parsed =
        vellomar::app::parseViewerCommandLine(argc, argv, kProgram, flags, usage, options.window);
    if (parsed >= 0) {
        return parsed;
    }
    return vellomar::app::runViewer<vellomar::mapviewer::MapViewer>(kProgram, options);
}
