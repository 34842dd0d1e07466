/*
 * Launches the game with the program's options and keeps one error text for the caller. The
 * overridden launch steps fill that text where they fail, and a general one is used only if they
 * left it empty. For a chosen level, the level is selected before the map scene is made, and the
 * play scene is then pushed on top.
 */
#include "app/vellomar/GameApp.h"

#include <utility>

#include "app/vellomar/GameLaunch.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Scene.h"
#include "game/board/LevelManager.h"
#include "game/flow/GamePlayScene.h"
#include "game/meta/LevelSelectScene.h"

namespace vellomar::app {

GameApp::GameApp(ProgramOptions options) : options_(std::move(options)) {}

bool GameApp::applicationDidFinishLaunching() {
    // Cleared first, so a text left by an earlier launch cannot be taken for this one's.
    failure_.clear();
    if (!AppDelegate::applicationDidFinishLaunching()) {
        if (failure_.empty()) {
            failure_ = "the game cannot start";
        }
        return false;
    }
    if (options_.start == ProgramOptions::Start::Level) {
        // The call takes no level number: createFirstScene has already made the level current.
        engine::Scene* play = GamePlayScene::createScene();
        if (play == nullptr) {
            failure_ = "level " + std::to_string(options_.level) + " cannot be built";
            return false;
        }
        engine::Director::getInstance()->pushScene(play);
    }
    return true;
}

bool GameApp::ensureView() {
    if (!AppDelegate::ensureView()) {
        failure_ = "the window cannot be opened";
        return false;
    }
    return true;
}

void GameApp::prepareGame() {
    if (!options_.dataDirectory.empty()) {
        engine::KeyValueStore::getInstance()->setDirectory(options_.dataDirectory);
    }
    seedGameStart(options_.seed);
    AppDelegate::prepareGame();
}

engine::Scene* GameApp::createFirstScene() {
    // A catalogue that cannot be read leaves nothing to play: say so before any scene.
    LevelManager* levels = LevelManager::getInstance();
    if (!levels->levelsParsed()) {
        failure_ = "the level catalogue cannot be read: " + levels->loadError();
        return nullptr;
    }
    if (options_.start != ProgramOptions::Start::Level) {
        return AppDelegate::createFirstScene();
    }
    // This path bypasses the base's first scene, so the shared resources are loaded here. The
    // level is selected only after a good load, which keeps the first error.
    failure_ = loadResources();
    if (failure_.empty()) {
        failure_ = selectLevel(options_.level);
    }
    return failure_.empty() ? LevelSelectScene::createScene() : nullptr;
}

}  // namespace vellomar::app
