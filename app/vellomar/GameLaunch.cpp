#include "app/vellomar/GameLaunch.h"

#include <chrono>
#include <vector>

#include "engine/content/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/FileSystem.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Random.h"
#include "game/board/LevelManager.h"
#include "game/board/Math.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/SoundManager.h"

namespace vellomar::app {

const char* const kSpriteSheets[17] = {
    "image/plist/bonus.plist",        "image/plist/bonus_fog.plist",
    "image/plist/chains.plist",       "image/plist/count_stone.plist",
    "image/plist/effect.plist",       "image/plist/effect_flower.plist",
    "image/plist/effect_milk.plist",  "image/plist/effect_mystery.plist",
    "image/plist/fig_atlas.plist",    "image/plist/figures.plist",
    "image/plist/game_ui.plist",      "image/plist/gem_box_effect.plist",
    "image/plist/genies_atlas.plist", "image/plist/goodbomb.plist",
    "image/plist/swirl.plist",        "image/plist/textures.plist",
    "image/plist/mapnav.plist",
};

namespace {

constexpr int kDesignWidth = 720;
constexpr int kDesignHeight = 1280;
constexpr float kFrameInterval = 1.0f / 60;

void seedGenerators(std::uint32_t seed) {
    Math::seed(seed);
    engine::seedRandom(seed);
}

// What the splash screen loads, in its order.
std::string loadResources() {
    SoundManager::preloadSounds();
    LevelManager* levels = LevelManager::getInstance();
    if (!levels->levelsParsed()) {
        return "the level catalogue cannot be read: " + levels->loadError();
    }
    SpawnManager::getInstance()->preloadResources();
    for (const char* sheet : kSpriteSheets) {
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    }
    return {};
}

}  // namespace

std::uint32_t chosenSeed(const ProgramOptions& options) {
    if (options.seed) {
        return *options.seed;
    }
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

void addMusicSearchPaths() {
    engine::FileSystem& files = engine::FileSystem::instance();
    const std::vector<std::string> paths = files.searchPaths();
    for (const std::string& path : paths) {
        const std::string music =
            path.empty() || path.back() == '/' ? path + "music" : path + "/music";
        bool known = false;
        for (const std::string& existing : files.searchPaths()) {
            known = known || existing == music;
        }
        if (!known) {
            files.addSearchPath(music);
        }
    }
}

std::string launchGame(const ProgramOptions& options) {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
    director->setAnimationInterval(kFrameInterval);
    addMusicSearchPaths();
    if (!options.dataDirectory.empty()) {
        engine::KeyValueStore::getInstance()->setDirectory(options.dataDirectory);
    }
    SoundManager::readSettings();
    seedGenerators(chosenSeed(options));
    return loadResources();
}

std::string selectLevel(int number) {
    LevelManager* levels = LevelManager::getInstance();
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
