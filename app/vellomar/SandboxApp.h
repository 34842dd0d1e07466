#pragma once

#include <string>

#include "app/vellomar/ProgramOptions.h"
#include "engine/core/Application.h"

namespace vellomar::app {

class SandboxLayer;

// The desktop life cycle of the sandbox: the launch opens the "Vellomar" window (400 x 800,
// zoom 1) when there is no view yet, does the game's launch and runs the sandbox of the
// chosen level; the background pauses the engine and the sound, the foreground resumes
// them. A launch that fails says why in failure() and stops the program.
class SandboxApp : public engine::Application {
public:
    explicit SandboxApp(ProgramOptions options);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    const std::string& failure() const { return failure_; }
    // The running sandbox, null before a successful launch.
    SandboxLayer* sandbox() const { return sandbox_; }

private:
    ProgramOptions options_;
    std::string failure_;
    SandboxLayer* sandbox_ = nullptr;
};

}  // namespace vellomar::app
