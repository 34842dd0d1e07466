// vellomar-dialogs: shows one level dialog in the desktop window, over the play background.
//
//   vellomar-dialogs [--dialog NAME] [--level N] [--lives N] [--score N] [--stars N]
//                    [--buy ROW] [--data DIR] [--screenshot FILE] [--frames N] [--stats]
//
// A wrong flag prints the usage and exits with code 2; a launch that fails (no window, a
// catalogue that cannot be read, no such level) says why and exits with code 1.
#include <cstdio>
#include <string>

#include "app/dialogs/DialogViewer.h"
#include "app/vellomar/ViewerCommandLine.h"

namespace {

constexpr const char* kProgram = "vellomar-dialogs";

void usage(FILE* out) {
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
        "  --data DIR     the progress store's folder (default: a new temporary one)\n",
        vellomar::dialogs::dialogNames());
}

std::string checkDialogName(const std::string& name) {
    return vellomar::dialogs::isDialogName(name) ? "" : "unknown dialog \"" + name + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    using vellomar::app::ViewerFlag;
    vellomar::dialogs::ViewerOptions options;
    const std::vector<ViewerFlag> flags = {
        {.name = "--dialog", .text = &options.dialog, .check = checkDialogName},
        {.name = "--level", .number = &options.level, .low = 1, .high = 100000},
        {.name = "--lives", .number = &options.lives, .low = 0, .high = 4},
        {.name = "--score", .number = &options.score, .low = 0, .high = 999999999},
        {.name = "--stars", .number = &options.stars, .low = 0, .high = 3},
        {.name = "--buy", .number = &options.buyRow, .low = 0, .high = 10},
        {.name = "--data", .text = &options.dataDirectory},
    };
    const int parsed =
        vellomar::app::parseViewerCommandLine(argc, argv, kProgram, flags, usage, options.window);
    if (parsed >= 0) {
        return parsed;
    }
    return vellomar::app::runViewer<vellomar::dialogs::DialogViewer>(kProgram, options);
}
