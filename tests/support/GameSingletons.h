#pragma once

// The game's process-wide singletons and caches outlive a test; a suite that used them
// puts them back as a new process would find them.

#include <filesystem>

#include "engine/content/LayoutLoader.h"
#include "engine/core/KeyValueStore.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"
#include "game/progress/GameData.h"
#include "game/ui/ScaledLayer.h"

namespace testsupport {

// Drops the factory, the progress, the catalogue, the screen scaling and the layout cache,
// detaches the store from the test's folder and removes that folder.
inline void resetGameSingletons(const std::filesystem::path& storeDir) {
    SpawnManager::destroyInstance();
    GameData::destroyInstance();
    LevelManager::destroyInstance();
    pro::ScaledLayer::resetValues();
    engine::LayoutLoader::instance().clearCache();
    engine::KeyValueStore::getInstance()->setDirectory({});
    std::filesystem::remove_all(storeDir);
}

// What a later run of the game reads after a crash now: only what was flushed to the
// file, in a progress object made afresh.
inline GameData* reloadProgress() {
    GameData::destroyInstance();
    engine::KeyValueStore::getInstance()->reload();
    return GameData::getInstance();
}

}  // namespace testsupport
