/*
 * Holds the launch steps as functions that answer an error text, where an empty string means
 * success. The full launch sets up the view, storage, sound and random generators before it loads
 * resources; choosing a level is a separate call that needs the catalogue loaded.
 */
#include "app/vellomar/GameLaunch.h"

#include "engine/core/KeyValueStore.h"
#include "game/base/SoundManager.h"
#include "game/board/LevelManager.h"
#include "game/flow/AppDelegate.h"
#include "game/flow/SplashScene.h"

namespace vellomar::app {

std::string loadResources() {
    SplashScene::loadSharedResources();
    LevelManager* levels = LevelManager::getInstance();
    if (!levels->levelsParsed()) {
        return "the level catalogue cannot be read: " + levels->loadError();
    }
    return {};
}

std::uint32_t chosenSeed(const ProgramOptions& options) {
    return chosenSeed(options.seed);
}

std::string launchGame(const ProgramOptions& options) {
    AppDelegate::configureView();
    AppDelegate::addMusicSearchPaths();
    if (!options.dataDirectory.empty()) {
        // The folder is set before the sound settings are read.
        engine::KeyValueStore::getInstance()->setDirectory(options.dataDirectory);
    }
    SoundManager::readSettings();
    seedGenerators(chosenSeed(options));
    return loadResources();
}

std::string selectLevel(int number) {
    LevelManager* levels = LevelManager::getInstance();
    // Levels count from 1: with 30 in the catalogue, 0 and 31 are both refused here, before
    // anything is loaded.
    if (number < 1 || number > levels->getLevelCount()) {
        return "there is no level " + std::to_string(number) + " (the catalogue has " +
               std::to_string(levels->getLevelCount()) + ")";
    }
    if (!levels->setCurrentLevel(number)) {
        return "level " + std::to_string(number) + " does not load: " + levels->lastError();
    }
    return {};
}

}  // namespace vellomar::app
