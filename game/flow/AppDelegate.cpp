/*
 * Drives the game from launch to exit. The launch makes the view, prepares settings and services,
 * then builds and runs the first scene; failing to get a view or a scene ends it with false. The
 * background and foreground calls mirror each other over the frame loop, the music and the lives.
 * Destruction ends the scenes before the singletons those scenes may still use.
 */
#include "game/flow/AppDelegate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Scene.h"
#include "game/base/SoundManager.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/SplashScene.h"
#include "game/host/GGBridge.h"
#include "game/meta/LevelSelectScene.h"
#include "game/progress/GameData.h"

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
    // The scenes still shown go first: a play scene saves the lives as it goes, and nothing
    // alive may reach a singleton after it is destroyed.
    engine::Director::getInstance()->reset();
    GameData::destroyInstance();
    LevelManager::destroyInstance();
    SpawnManager::destroyInstance();
}

engine::SurfaceAttributes AppDelegate::surfaceAttributes() const {
    // 8 bits per channel, 24-bit depth, 8-bit stencil (the clipping nodes), no multisampling.
    return engine::SurfaceAttributes{};
}

bool AppDelegate::applicationDidFinishLaunching() {
    if (!ensureView()) {
        return false;
    }
    prepareGame();
    engine::Scene* first = createFirstScene();
    if (first == nullptr) {
        return false;
    }
    engine::Director::getInstance()->runWithScene(first);
    return true;
}

bool AppDelegate::ensureView() {
    engine::Backend* backend = engine::Director::getInstance()->getBackend();
    // With no backend there is nothing to make a window on, and the launch goes on as if the view
    // existed.
    if (backend == nullptr || backend->hasView()) {
        return true;
    }
    return backend->createView(kWindowTitle, kWindowWidth, kWindowHeight, kWindowZoom);
}

void AppDelegate::prepareGame() {
    configureView();
    // Level selection gets its way to make a play scene as a function pointer, set before the
    // first scene is created.
    LevelSelectScene::setPlaySceneFactory(&GamePlayScene::createScene);
    addMusicSearchPaths();
    GameData::getInstance()->calBannerHight();
    SoundManager::readSettings();
    GGBridge::init();
}

engine::Scene* AppDelegate::createFirstScene() {
    return SplashScene::createScene();
}

void AppDelegate::configureView() {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
    director->setAnimationInterval(kFrameInterval);
}

namespace {

std::string musicFolderOf(const std::string& path) {
    // An empty path gives "music"; "res" and "res/" both give "res/music".
    return path.empty() || path.back() == '/' ? path + AppDelegate::kMusicFolder
                                              : path + "/" + AppDelegate::kMusicFolder;
}

bool contains(const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

}  // namespace

void AppDelegate::addMusicSearchPaths() {
    engine::FileSystem& files = engine::FileSystem::instance();
    // A copy, because addSearchPath changes the list the loop would otherwise be walking.
    const std::vector<std::string> paths = files.searchPaths();
    for (const std::string& path : paths) {
        // A music folder added before has its own path among them: it gets no "music/music".
        bool isMusicFolder = false;
        for (const std::string& other : paths) {
            isMusicFolder = isMusicFolder || (other != path && musicFolderOf(other) == path);
        }
        const std::string music = musicFolderOf(path);
        // Checked against the live list, so folders added earlier in this loop count too. With
        // "res" and "res/music" present, a second call adds nothing: the first has its folder
        // already and the second is one.
        if (!isMusicFolder && !contains(files.searchPaths(), music)) {
            files.addSearchPath(music);
        }
    }
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    SoundManager::pauseBgMusic();
    // Saved now because the system may end a background process without another call.
    GameData::getInstance()->saveHeartLogic();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    SoundManager::resumeBgMusic();
    GameData::getInstance()->initHeartLogic();
}
