// The game's own start-up work, headless and from cold: the level catalogue, the sounds'
// preload, the effect pools, the seventeen sprite sheets (what the splash loads) and the start
// scene built and run. Window and GL set-up are not part of it. Goal: at most 100 ms.

#include <benchmark/benchmark.h>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/content/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/core/FileSystem.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/SplashScene.h"
#include "game/flow/StartScene.h"

namespace {

// Everything start-up fills, emptied, so each round reads and parses the files again.
void forgetEverythingLoaded() {
    SpawnManager::destroyInstance();
    LevelManager::destroyInstance();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
    engine::LayoutLoader::instance().clearCache();
    engine::FileSystem::instance().forgetResolvedPaths();
}

void BM_StartUpWorkHeadless(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<engine::HeadlessApp>();
        app->director().setBackend(nullptr);
        forgetEverythingLoaded();
        state.ResumeTiming();

        SplashScene::loadSharedResources();  // catalogue, sounds, pools, sheets
        app->runScene(StartScene::createScene());
        app->step();

        state.PauseTiming();
        // What was loaded, so a figure that looks too good can be checked.
        state.counters["frames"] = static_cast<double>(engine::SpriteFrameCache::instance().size());
        state.counters["levels"] =
            static_cast<double>(LevelManager::getInstance()->getLevelCount());
        state.counters["effects"] =
            static_cast<double>(SpawnManager::getInstance()->pooledEffectCount(1));
        app.reset();
        state.ResumeTiming();
    }
    forgetEverythingLoaded();
}
BENCHMARK(BM_StartUpWorkHeadless)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
