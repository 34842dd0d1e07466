// vellomar: the game on the desktop. In the window it runs the whole game (splash, start
// screen, level map, levels), a level straight away (--level N) or the sandbox of one board
// (--sandbox N); with --headless (or without a display) it plays a level's first board by
// random allowed swaps and prints it.
#include <cstdio>

#include "app/vellomar/GameApp.h"
#include "app/vellomar/GameLaunch.h"
#include "app/vellomar/HeadlessPlay.h"
#include "app/vellomar/ProgramOptions.h"
#include "app/vellomar/SandboxApp.h"
#include "engine/backends/sdl/DesktopFlags.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"

namespace {

int usageError(const std::string& error) {
    std::fprintf(stderr, "vellomar: %s\n%s", error.c_str(), vellomar::app::programUsage().c_str());
    return 2;
}

// Runs `app` in the window; a launch that failed says why and exits 1.
template <class App>
int runApp(const vellomar::app::ProgramOptions& options, App& app) {
    engine::sdl::SdlBackend backend(options.window);
    int code = backend.run(app);
    if (!app.failure().empty()) {
        std::fprintf(stderr, "vellomar: %s\n", app.failure().c_str());
        code = code == 0 ? 1 : code;
    }
    return code;
}

int runWindow(const vellomar::app::ProgramOptions& options) {
    int code = 0;
    if (options.start == vellomar::app::ProgramOptions::Start::Sandbox) {
        vellomar::app::SandboxApp app(options);
        code = runApp(options, app);
    } else {
        // Its destructor destroys the game's singletons once the window has closed.
        vellomar::app::GameApp app(options);
        code = runApp(options, app);
    }
    SpawnManager::destroyInstance();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const vellomar::app::ParsedOptions parsed = vellomar::app::parseProgramOptions(argc, argv);
    if (!parsed.ok()) {
        return usageError(parsed.error);
    }
    vellomar::app::ProgramOptions options = parsed.options;
    // One seed for the whole run, so the generators and the autoplay agree.
    options.seed = vellomar::app::chosenSeed(options);
    if (options.help) {
        std::fputs(vellomar::app::programUsage().c_str(), stdout);
        return 0;
    }
    if (options.headless && (!options.window.screenshotPath.empty() || options.window.stats)) {
        return usageError("--screenshot and --stats need the window, not --headless");
    }
    bool headless = options.headless;
    if (!headless && !engine::sdl::displayAvailable()) {
        if (!options.window.screenshotPath.empty() || options.window.stats) {
            std::fprintf(stderr, "vellomar: no display to open the window on\n");
            return 1;
        }
        std::fprintf(stderr, "vellomar: no display; playing headless\n");
        headless = true;
    }
    const int code =
        headless ? vellomar::app::HeadlessPlay(options).run(stdout) : runWindow(options);
    LevelManager::destroyInstance();
    return code;
}
