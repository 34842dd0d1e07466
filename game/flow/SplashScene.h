#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Layer.h"

namespace engine {
class LoadingBar;
class Scene;
}  // namespace engine

// The first scene: the splash layout with its loading bar, shown while the resources every
// later scene shares are loaded (sounds, the level catalogue, the candy factory's pools and
// the seventeen sprite sheets).
//
// Loading blocks the main thread, so it starts 0.1 s after the splash appears (the first
// frame is drawn by then). The bar is advanced by a tick every 0.2 s: 3 % per tick while
// loading runs, 8 to 15 % once it is done; the tick after the bar is full replaces the scene
// with the start scene through a 0.3 s fade.
class SplashScene : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "dialog/SplashScene.csb";
    static constexpr const char* kLoadingBarName = "loadingbar";
    static constexpr const char* kTitleName = "title";
    static constexpr const char* kBarBackName = "bar_back";
    static constexpr const char* kLoadingTextName = "lbl_loading";
    static constexpr float kTickInterval = 0.2f;
    static constexpr float kLoadDelay = 0.1f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr int kStepWhileLoading = 3;
    static constexpr int kLeastStepWhenLoaded = 8;
    static constexpr int kMostStepWhenLoaded = 15;
    static constexpr int kFull = 100;

    // The sheets every scene draws from, in the order they are added to the frame cache.
    static const std::array<const char*, 17> kSpriteSheets;

    // A fixed seed for the board's random generator (replays, tests, `vellomar --seed`);
    // without one the splash seeds it from the clock.
    static std::optional<std::uint32_t> _fixedSeed;

    static engine::Scene* createScene();
    static SplashScene* create();

    // Seeds the board's generator, then loads what loadSharedResources loads; sets the
    // loaded flag.
    void loadPlistFiles();
    // The loading bar's tick.
    void updateLoad(float dt);

    // Everything the splash loads, for programs that start the game elsewhere than on the
    // splash (a level straight from the command line). Safe to call again.
    static void loadSharedResources();

    bool isLoaded() const { return _loaded; }
    engine::LoadingBar* getLoadingBar() const { return _loadingBar; }

protected:
    SplashScene();
    ~SplashScene() override;
    bool init() override;

private:
    // Undoes the window's stretch on the title and the loading bar.
    static void keepShape(engine::Node* root);
    void showStartScene();

    engine::LoadingBar* _loadingBar = nullptr;  // inside the layout, owned by the tree
    bool _loaded = false;
};
