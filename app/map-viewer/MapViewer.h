#pragma once

#include <string>

#include "app/vellomar/ViewerCommandLine.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Application.h"

namespace vellomar::mapviewer {

// What `vellomar-map` is asked to show.
struct ViewerOptions {
    // The highest unlocked level; the levels below it get `stars` stars each.
    int top = 1;
    int stars = 2;
    // Lives left (0-5); with 0 a tap on a level asks for lives instead of opening it.
    int lives = 5;
    // The marker walks from the level below `top` to `top`, as after winning it.
    bool won = false;
    // The chapter overview is opened over the map.
    bool overview = false;
    // Where the progress store lives; empty: a fresh temporary folder, so looking at the map
    // never touches the player's progress.
    std::string dataDirectory;
    engine::sdl::SdlBackendOptions window;
};

// Launches the game's resources, writes the chosen progress and shows the level map.
class MapViewer : public engine::Application {
public:
    explicit MapViewer(ViewerOptions options) : options_(std::move(options)) {}
    // Removes the temporary progress folder it made.

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Why the launch failed, for the user; empty after a good launch.
    const std::string& error() const { return error_; }

private:
    void writeProgress();

    ViewerOptions options_;
    std::string error_;
    app::ViewerLaunch launch_{"vellomar-map"};
};

}  // namespace vellomar::mapviewer
