/*
 * Picks one 32-bit seed, asked for or from the clock, and gives it to both generators and to the
 * splash.
 */
#include "app/play/GameSeed.h"

#include <chrono>

#include "engine/core/Random.h"
#include "game/base/Math.h"
#include "game/flow/SplashScene.h"

namespace vellomar::app {

std::uint32_t chosenSeed(std::optional<std::uint32_t> asked) {
    if (asked) {
        return *asked;
    }
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the upper half of the count into the lower, so the cast keeps a trace of both.
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

void seedGenerators(std::uint32_t seed) {
    Math::seed(seed);
    engine::seedRandom(seed);
}

std::uint32_t seedGameStart(std::optional<std::uint32_t> asked) {
    const std::uint32_t seed = chosenSeed(asked);
    seedGenerators(seed);
    SplashScene::_fixedSeed = seed;
    return seed;
}

}  // namespace vellomar::app
