// vellomar-gallery: every screen a player meets, as PNGs and one contact sheet.
//
//   vellomar-gallery DIR [--levels N,N,...] [--window WxH] [--check]
//
// Needs a display (Xvfb will do). A wrong argument prints the usage and exits with code 2;
// a start that fails (no window, no catalogue, a folder that cannot be written) says why
// and exits with code 1; with --check a screen failing a geometry check exits 1 as well.
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "app/CommandLineNumber.h"
#include "app/gallery/Gallery.h"
#include "engine/backends/sdl/SdlBackend.h"

namespace {

void usage(FILE* out) {
    std::fputs(
        "usage: vellomar-gallery DIR [--levels N,N,...] [--window WxH] [--check]\n"
        "  DIR          where the PNGs, contact-sheet.png and checks.txt are written\n"
        "  --levels     only these shipped levels (default: every level)\n"
        "  --window     the window's size in pixels, the shape of a phone or tablet\n"
        "               (default: 360x640, the design's shape)\n"
        "  --check      exit 1 when a screen fails a geometry check\n",
        out);
}

int refuse(const std::string& why) {
    std::fprintf(stderr, "vellomar-gallery: %s\n", why.c_str());
    usage(stderr);
    return 2;
}

bool readLevels(const std::string& text, std::vector<int>& out) {
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        const std::optional<std::int64_t> n = vellomar::app::parseNumber(part, 1, 100000);
        if (!n) {
            return false;
        }
        out.push_back(static_cast<int>(*n));
    }
    return !out.empty();
}

// "WxH", each side a whole number of pixels a screen can show.
bool readWindow(const std::string& text, int& width, int& height) {
    constexpr std::int64_t kSmallest = 100;
    constexpr std::int64_t kLargest = 4096;
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const auto w =
        vellomar::app::parseNumber(std::string_view(text).substr(0, x), kSmallest, kLargest);
    const auto h =
        vellomar::app::parseNumber(std::string_view(text).substr(x + 1), kSmallest, kLargest);
    if (!w || !h) {
        return false;
    }
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    vellomar::gallery::GalleryOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        }
        if (arg == "--check") {
            options.check = true;
        } else if (arg == "--levels") {
            if (i + 1 >= argc || !readLevels(argv[++i], options.levels)) {
                return refuse("--levels takes level numbers separated by commas");
            }
        } else if (arg == "--window") {
            if (i + 1 >= argc ||
                !readWindow(argv[++i], options.windowWidth, options.windowHeight)) {
                return refuse("--window takes the window's width and height in pixels, " +
                              std::string("each 100 to 4096, as WxH (e.g. 720x1600)"));
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return refuse("unknown argument \"" + arg + "\"");
        } else if (options.directory.empty()) {
            options.directory = arg;
        } else {
            return refuse("one folder only, not also \"" + arg + "\"");
        }
    }
    if (options.directory.empty()) {
        return refuse("the folder for the pictures is missing");
    }
    std::error_code error;
    std::filesystem::create_directories(options.directory, error);
    if (error) {
        std::fprintf(stderr, "vellomar-gallery: cannot make %s: %s\n", options.directory.c_str(),
                     error.message().c_str());
        return 1;
    }
    engine::sdl::SdlBackendOptions window;
    window.exitAfterScreenshot = false;
    engine::sdl::SdlBackend backend(window);
    vellomar::gallery::Gallery gallery(backend, options);
    return gallery.run();
}
