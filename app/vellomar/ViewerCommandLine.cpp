/*
 * Reads a viewer program's command line from a table of flags and prepares the game for the
 * viewer. parseViewerCommandLine writes values straight through the pointers in the table and
 * passes unmatched arguments to the desktop backend's parser. ViewerLaunch then opens the view,
 * settles where progress is stored and runs the game's launch, and its destructor removes the
 * folder it made.
 */
#include "app/vellomar/ViewerCommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/CommandLineNumber.h"
#include "app/vellomar/GameLaunch.h"
#include "app/vellomar/ProgramOptions.h"
#include "engine/backends/sdl/DesktopFlags.h"
#include "engine/core/Backend.h"
#include "engine/core/Director.h"

namespace vellomar::app {

namespace {

// The result points into the caller's vector, so it holds only while that vector is unchanged.
// With duplicate names the first entry wins.
const ViewerFlag* findFlag(const std::vector<ViewerFlag>& flags, const std::string& arg) {
    for (const ViewerFlag& flag : flags) {
        if (arg == flag.name) {
            return &flag;
        }
    }
    return nullptr;
}

// Reads the value of `flag` at argv[i + 1]; an error text, or empty when it was fine.
std::string readValue(const ViewerFlag& flag, int argc, char** argv, int& i) {
    const std::string arg = flag.name;
    if (i + 1 >= argc) {
        return arg + " needs a value";
    }
    const std::string value = argv[++i];
    if (flag.number) {
        // On a refusal *flag.number keeps its earlier value. The bounds are ints, so an accepted
        // number fits the cast.
        const std::optional<std::int64_t> number = parseNumber(value, flag.low, flag.high);
        if (!number) {
            return arg + " takes a whole number from " + std::to_string(flag.low) + " to " +
                   std::to_string(flag.high) + ", not \"" + value + "\"";
        }
        *flag.number = static_cast<int>(*number);
        return {};
    }
    *flag.text = value;
    // A flag that has neither `on` nor `number` must have `text`, which is written without a test.
    // The value is already stored when `check` runs, so a refused one stays there while the caller
    // answers 2.
    return flag.check ? flag.check(value) : std::string();
}

}  // namespace

int parseViewerCommandLine(int argc, char** argv, const char* program,
                           const std::vector<ViewerFlag>& flags,
                           const std::function<void(FILE*)>& usage,
                           engine::sdl::SdlBackendOptions& window) {
    using Result = engine::sdl::DesktopFlags::Result;
    const auto refuse = [&](const std::string& error) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        usage(stderr);
        std::fputs(engine::sdl::DesktopFlags::usage(), stderr);
        return 2;
    };
    engine::sdl::DesktopFlags desktop;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Help answers as soon as it is met: --help --bogus prints the usage and gives 0, while
        // --bogus --help is refused with 2.
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            std::fputs(engine::sdl::DesktopFlags::usage(), stdout);
            return 0;
        }
        // The viewer's own flags come first, so one that shares a name with a window flag hides
        // it.
        if (const ViewerFlag* flag = findFlag(flags, arg)) {
            if (flag->on) {
                *flag->on = true;
            } else if (const std::string error = readValue(*flag, argc, argv, i); !error.empty()) {
                return refuse(error);
            }
            continue;
        }
        switch (desktop.parse(argc, argv, i)) {
            case Result::Consumed:
                break;
            case Result::Error:
                return refuse(desktop.error());
            case Result::NotMine:
                return refuse("unknown argument \"" + arg + "\"");
        }
    }
    desktop.finish();
    // Written only on success; help and refusals leave the caller's `window` as it was.
    window = desktop.options();
    return -1;
}

ViewerLaunch::~ViewerLaunch() {
    // Set only when start() made the folder itself, so a folder the user named is not removed. The
    // error_code overload reports a failed removal without throwing from the destructor.
    if (!temporaryData_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temporaryData_, ignored);
    }
}

std::string ViewerLaunch::start(const char* windowTitle, const std::string& dataDirectory) {
    engine::Backend* backend = engine::Director::getInstance()->getBackend();
    if (backend && !backend->hasView() && !backend->createView(windowTitle, 400, 800, 1)) {
        return "the window cannot be opened";
    }
    ProgramOptions launch;
    // A fixed seed instead of the clock gives each viewer run the same starting seed.
    launch.seed = 1;
    if (dataDirectory.empty()) {
        // mkdtemp needs the six X at the end and overwrites them in place, hence a writable
        // string.
        std::string pattern = "/tmp/" + prefix_ + "-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        if (!made) {
            return std::string("no temporary folder for the progress store: ") +
                   std::strerror(errno);
        }
        // Remembered before launchGame, so the folder is removed even when that launch fails.
        temporaryData_ = made;
    }
    launch.dataDirectory = dataDirectory.empty() ? temporaryData_ : dataDirectory;
    return launchGame(launch);
}

}  // namespace vellomar::app
