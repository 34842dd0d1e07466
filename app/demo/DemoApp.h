#pragma once

#include "engine/core/Application.h"

namespace vellomar::demo {

// The demo's life cycle, shaped like the game's: the launch makes the 400 x 800 window when
// there is no view yet, sets the 720 x 1280 design area and 60 frames per second and runs
// the demo scene with the map's music; the background pauses the engine and the sound, the
// foreground resumes them.
class DemoApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace vellomar::demo
