#pragma once

#include "engine/core/Application.h"

namespace engine {
class Scene;
}

// The game's application object: the platform's life-cycle calls arrive here.
//
// The launch sets the 720 x 1280 design area (stretched to the frame on each axis) at 60
// frames per second, adds the "music" folders to the search paths, creates the progress
// store, reads the sound switches, initialises the host bridge and runs the splash. Going to
// the background pauses the frame loop and the music and saves the lives snapshot; coming
// back resumes both (the music only when it is switched on) and recovers the lives regained
// meanwhile. The destructor ends the scenes still shown, then destroys the three singletons
// the application owns: the progress store, the level catalogue and the candy factory.
class AppDelegate : public engine::Application {
public:
    static constexpr const char* kWindowTitle = "Vellomar";
    static constexpr int kWindowWidth = 400;
    static constexpr int kWindowHeight = 800;
    static constexpr float kWindowZoom = 1.0f;
    static constexpr float kDesignWidth = 720;
    static constexpr float kDesignHeight = 1280;
    static constexpr float kFrameInterval = 1.0f / 60;
    static constexpr const char* kMusicFolder = "music";

    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    engine::SurfaceAttributes surfaceAttributes() const override;

    // The design area and the frame interval on the Director.
    static void configureView();
    // Each search path followed by its "music" folder, appended after all of them (once).
    static void addMusicSearchPaths();

protected:
    // The view (a window on the desktop), when the platform has not made one yet; false when
    // it cannot be made.
    virtual bool ensureView();
    // Everything of the launch before the first scene, without the view.
    virtual void prepareGame();
    // The scene the launch runs: the splash. Programs that start elsewhere override it.
    virtual engine::Scene* createFirstScene();
};
