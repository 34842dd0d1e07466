#include "app/map-viewer/MapViewer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/vellomar/GameLaunch.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "game/board/LevelManager.h"
#include "game/flow/GameData.h"
#include "game/meta/LevelSelectScene.h"

namespace vellomar::mapviewer {

namespace {

std::string temporaryDataDirectory() {
    char pattern[] = "/tmp/vellomar-map-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "";
}

}  // namespace

MapViewer::~MapViewer() {
    if (!temporaryData_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temporaryData_, ignored);
    }
}

bool MapViewer::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::Backend* backend = director->getBackend();
    if (backend && !backend->hasView() && !backend->createView("Vellomar map", 400, 800, 1)) {
        error_ = "the window cannot be opened";
        return false;
    }
    app::ProgramOptions launch;
    launch.seed = 1;
    if (options_.dataDirectory.empty()) {
        temporaryData_ = temporaryDataDirectory();
    }
    launch.dataDirectory = options_.dataDirectory.empty() ? temporaryData_ : options_.dataDirectory;
    if (launch.dataDirectory.empty()) {
        error_ = std::string("no temporary folder for the progress store: ") + std::strerror(errno);
        return false;
    }
    error_ = app::launchGame(launch);
    if (!error_.empty()) {
        return false;
    }
    const int levels = LevelManager::getInstance()->getLevelCount();
    if (options_.top > levels) {
        error_ = "--top " + std::to_string(options_.top) + " is beyond the " +
                 std::to_string(levels) + " levels of the catalogue";
        return false;
    }
    writeProgress();
    LevelSelectScene::_topLevelSuccesed = options_.won;
    director->runWithScene(LevelSelectScene::createScene());
    if (options_.overview && LevelSelectScene::_instance) {
        LevelSelectScene::_instance->showMapNavDialog();
    }
    return true;
}

// The viewer's progress only: a temporary store unless --data names one.
void MapViewer::writeProgress() {
    GameData* data = GameData::getInstance();
    data->topLevel = options_.top;
    data->store->setInt(GameData::kTopLevelKey, options_.top);
    for (int n = 1; n < options_.top; ++n) {
        data->store->setInt(GameData::kStarKeyPrefix + std::to_string(n), options_.stars);
    }
    data->heartCount = options_.lives;
    data->heartTime = options_.lives < 5 ? 1200 : 0;
    data->saveHeartLogic();
}

void MapViewer::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    engine::AudioEngine::getInstance()->pauseAll();
}

void MapViewer::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    engine::AudioEngine::getInstance()->resumeAll();
}

}  // namespace vellomar::mapviewer
