#pragma once

#include "engine/core/Application.h"

namespace vellomar::demo {

// The demo's life cycle, shaped like the game's: the launch makes the 400 x 800 window when
// there is no view yet, sets the 720 x 1280 design area and 60 frames per second and runs
// the demo scene; the background pauses the engine and the sound, the foreground resumes
// them. It counts its trips so a test can check them.
class DemoApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    int backgroundCount() const { return backgrounds_; }
    int foregroundCount() const { return foregrounds_; }

private:
    int backgrounds_ = 0;
    int foregrounds_ = 0;
};

}  // namespace vellomar::demo
