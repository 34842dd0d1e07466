/*
 * Launches the sandbox in a fixed order: view, game launch, level choice, board, then the scene
 * that shows it. The first step to fail leaves its reason in failure_ and ends the launch, with
 * sandbox_ still null. The remaining callbacks pause and resume the engine and the sound as a
 * pair.
 */
#include "app/vellomar/SandboxApp.h"

#include <utility>

#include "app/vellomar/AutoPlayer.h"
#include "app/vellomar/GameLaunch.h"
#include "app/vellomar/SandboxLayer.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/board/LevelManager.h"

namespace vellomar::app {

SandboxApp::SandboxApp(ProgramOptions options) : options_(std::move(options)) {}

bool SandboxApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::Backend* backend = director->getBackend();
    // A missing backend or an existing view skips this step; only a refused createView is a
    // failure.
    if (backend != nullptr && !backend->hasView() &&
        !backend->createView("Vellomar", 400, 800, 1.0f)) {
        failure_ = "the window cannot be opened";
        return false;
    }
    // An empty text means success, so the level is selected only after a launch that worked, and
    // getCurrentLevel below relies on that selection.
    failure_ = launchGame(options_);
    if (failure_.empty()) {
        failure_ = selectLevel(options_.level);
    }
    if (!failure_.empty()) {
        return false;
    }
    sandbox_ = SandboxLayer::create(LevelManager::getInstance()->getCurrentLevel());
    if (sandbox_ == nullptr) {
        failure_ =
            "the first board of level " + std::to_string(options_.level) + " cannot be built";
        return false;
    }
    // The player is a child of the sandbox it plays, added before the scene starts.
    if (options_.autoplay) {
        sandbox_->addChild(AutoPlayer::create(sandbox_, chosenSeed(options_), options_.moves));
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(sandbox_);
    director->runWithScene(scene);
    return true;
}

void SandboxApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    engine::AudioEngine::getInstance()->pauseAll();
}

void SandboxApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    // Music the player switched off stays paused: the audio engine keeps it so.
    engine::AudioEngine::getInstance()->resumeAll();
}

}  // namespace vellomar::app
