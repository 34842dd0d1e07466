// vellomar: the game on the desktop. In the window it runs the whole game (splash, start
// screen, level map, levels), a level straight away (--level N) or the sandbox of one board
// (--sandbox N); with --headless (or without a display) it plays a level's first board by
// random allowed swaps and prints it.
#include <cstdio>
#include <optional>

#include "app/play/InputRecording.h"
#include "app/vellomar/GameApp.h"
#include "app/vellomar/GameLaunch.h"
#include "app/vellomar/HeadlessPlay.h"
#include "app/vellomar/ProgramOptions.h"
#include "app/vellomar/ReplayPlay.h"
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

// The sandbox in the window, recording its inputs or fed by a recording when asked to.
int runSandboxWindow(const vellomar::app::ProgramOptions& options,
                     const vellomar::app::Recording* replay) {
    using namespace vellomar::app;
    SandboxApp app(options);
    Recording recording;
    recording.level = options.level;
    recording.seed = *options.seed;
    recording.mode = "sandbox";
    std::optional<InputRecorder> recorder;
    std::optional<InputReplayer> replayer;
    if (!options.recordPath.empty()) {
        recorder.emplace(recording);
    } else if (replay) {
        replayer.emplace(*replay);
    }
    int code = runApp(options, app);
    if (recorder) {
        recorder.reset();
        std::string error;
        if (!writeRecording(recording, options.recordPath, &error)) {
            std::fprintf(stderr, "vellomar: %s\n", error.c_str());
            code = code == 0 ? 1 : code;
        }
    }
    return code;
}

int runWindow(const vellomar::app::ProgramOptions& options,
              const vellomar::app::Recording* replay) {
    int code = 0;
    if (options.start == vellomar::app::ProgramOptions::Start::Sandbox) {
        code = runSandboxWindow(options, replay);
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
    std::optional<vellomar::app::Recording> replay;
    if (!options.replayPath.empty()) {
        std::string error;
        replay = vellomar::app::readRecording(options.replayPath, &error);
        if (!replay) {
            std::fprintf(stderr, "vellomar: %s\n", error.c_str());
            return 1;
        }
        options.level = replay->level;
        options.seed = replay->seed;
        options.start = vellomar::app::ProgramOptions::Start::Sandbox;
    }
    // One seed for the whole run, so the generators and the autoplay agree.
    options.seed = vellomar::app::chosenSeed(options);
    if (options.help) {
        std::fputs(vellomar::app::programUsage().c_str(), stdout);
        return 0;
    }
    if (options.headless && (!options.window.screenshotPath.empty() || options.window.stats)) {
        return usageError("--screenshot and --stats need the window, not --headless");
    }
    // A soak game was played without a window, on the soak's own set-up: it plays back so.
    bool headless = options.headless || (replay && replay->soakGame());
    if (!headless && !engine::sdl::displayAvailable()) {
        if (!options.window.screenshotPath.empty() || options.window.stats) {
            std::fprintf(stderr, "vellomar: no display to open the window on\n");
            return 1;
        }
        std::fprintf(stderr, "vellomar: no display; playing headless\n");
        headless = true;
    }
    int code = 0;
    if (headless && replay) {
        code = vellomar::app::replayHeadless(*replay, stdout);
    } else {
        code = headless ? vellomar::app::HeadlessPlay(options).run(stdout)
                        : runWindow(options, replay ? &*replay : nullptr);
    }
    LevelManager::destroyInstance();
    return code;
}
