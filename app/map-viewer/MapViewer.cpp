/*
 * Starts the level map on a made-up progress. The launch runs first, then the top level is checked
 * against the loaded catalogue, then the progress is written, and only after that is the scene
 * created. A failed step leaves its reason in error_ and returns false.
 */
#include "app/map-viewer/MapViewer.h"

#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "game/board/LevelManager.h"
#include "game/meta/LevelSelectScene.h"
#include "game/progress/GameData.h"

namespace vellomar::mapviewer {

bool MapViewer::applicationDidFinishLaunching() {
    error_ = launch_.start("Vellomar map", options_.dataDirectory);
    if (!error_.empty()) {
        return false;
    }
    const int levels = LevelManager::getInstance()->getLevelCount();
    // Checked before anything is written, so a top level that is too high leaves the store's
    // progress alone. With 50 levels, 50 passes and 51 fails.
    if (options_.top > levels) {
        error_ = "--top " + std::to_string(options_.top) + " is beyond the " +
                 std::to_string(levels) + " levels of the catalogue";
        return false;
    }
    writeProgress();
    LevelSelectScene::_topLevelSuccesed = options_.won;
    engine::Director::getInstance()->runWithScene(LevelSelectScene::createScene());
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
    // The top level itself gets no stars, as it is not yet won: top 5 writes stars for levels 1 to
    // 4, and top 1 writes none.
    for (int n = 1; n < options_.top; ++n) {
        data->store->setInt(GameData::kStarKeyPrefix + std::to_string(n), options_.stars);
    }
    data->heartCount = options_.lives;
    // Full lives leave the time at 0; with fewer, it starts at 1200. Both fields must be set
    // before saveHeartLogic is called.
    data->heartTime = options_.lives < 5 ? 1200 : 0;
    data->saveHeartLogic();
}

// The foreground handler resumes the same two parts, so anything further paused here needs its
// counterpart there.
void MapViewer::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    engine::AudioEngine::getInstance()->pauseAll();
}

void MapViewer::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    engine::AudioEngine::getInstance()->resumeAll();
}

}  // namespace vellomar::mapviewer
