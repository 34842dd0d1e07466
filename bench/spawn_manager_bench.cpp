// Filling the effect pools at start-up: about 520 effects built from their layouts and 16
// score labels. Goal: at most 30 ms for preloadResources() from empty pools.

#include <benchmark/benchmark.h>

#include "engine/content/LayoutLoader.h"
#include "engine/core/Ref.h"
#include "game/candies/SpawnManager.h"

namespace {

// Empty pools, layouts already parsed once (what a level start after the splash meets).
void BM_PreloadResourcesFromEmptyPools(benchmark::State& state) {
    SpawnManager* factory = SpawnManager::getInstance();
    factory->preloadResources();  // parses every layout once
    for (auto _ : state) {
        state.PauseTiming();
        factory->clear();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
        factory->preloadResources();
    }
    state.counters["effects"] = 200 + 4 * 16 + 8 * 30;
    factory->clear();
    engine::AutoreleasePool::current().drain();
    SpawnManager::destroyInstance();
}
BENCHMARK(BM_PreloadResourcesFromEmptyPools)->Unit(benchmark::kMillisecond);

// The very first preload of the process: every effect layout is read and parsed as well.
void BM_PreloadResourcesCold(benchmark::State& state) {
    SpawnManager* factory = SpawnManager::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        factory->clear();
        engine::LayoutLoader::instance().clearCache();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
        factory->preloadResources();
    }
    factory->clear();
    engine::AutoreleasePool::current().drain();
    SpawnManager::destroyInstance();
}
BENCHMARK(BM_PreloadResourcesCold)->Unit(benchmark::kMillisecond);

}  // namespace
