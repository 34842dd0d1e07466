#pragma once

#include <optional>
#include <string>

#include "app/vellomar/ViewerCommandLine.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Application.h"

class Popup;
namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace vellomar::dialogs {

// What `vellomar-dialogs` is asked to show.
struct ViewerOptions {
    // open, task, win, lose, outofmoves, pause, heart, exit, coins, lives, booster, gift,
    // rate or settings.
    std::string dialog = "open";
    int level = 1;
    // The lives left after the loss, for the life-lost dialog; the lives of the lives dialog.
    int lives = 3;
    int score = 12340;
    int stars = 3;
    // The gold pack (0-10) whose purchase the host confirms a second after the coin shop
    // opened; -1: none.
    int buyRow = -1;
    // Where the progress store lives; empty: a fresh temporary folder, so looking at a
    // dialog never touches the player's progress.
    std::string dataDirectory;
    engine::sdl::SdlBackendOptions window;
};

// The names --dialog accepts, for the usage text.
const char* dialogNames();
bool isDialogName(const std::string& name);

// A scene showing the play scene's background, stretched to the design area.
engine::Scene* createPlayBackgroundScene();
// Opens the dialog `options` names over `scene`, in the state they ask for (the win with
// its score and stars, the life-lost hearts, ...); the current level is the one it is for.
// Answers the dialog, or null when it could not be made.
Popup* openDialog(engine::Node* scene, const ViewerOptions& options);

// Launches the game's resources, then shows the chosen dialog over the play background.
class DialogViewer : public engine::Application {
public:
    explicit DialogViewer(ViewerOptions options) : options_(std::move(options)) {}
    // Removes the temporary progress folder it made.

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Why the launch failed, for the user; empty after a good launch.
    const std::string& error() const { return error_; }

private:
    ViewerOptions options_;
    std::string error_;
    app::ViewerLaunch launch_{"vellomar-dialogs"};
};

}  // namespace vellomar::dialogs
