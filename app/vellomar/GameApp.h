#pragma once

#include <string>

#include "app/vellomar/ProgramOptions.h"
#include "game/flow/AppDelegate.h"

namespace vellomar::app {

// The game's application object with the desktop program's options: the progress folder
// and the seed are set before the game starts, a catalogue that cannot be read stops the
// launch with a message, and --level starts in that level's play scene, pushed over the
// level map so that leaving the level lands on the map as it would in the game.
class GameApp : public AppDelegate {
public:
    explicit GameApp(ProgramOptions options);

    bool applicationDidFinishLaunching() override;

    // Why the launch failed; empty after a good one.
    const std::string& failure() const { return failure_; }

protected:
    bool ensureView() override;
    void prepareGame() override;
    engine::Scene* createFirstScene() override;

private:
    ProgramOptions options_;
    std::string failure_;
};

}  // namespace vellomar::app
