/*
 * All draws come from one function-local generator, so each draw advances the sequence that later
 * callers see, and reseeding restarts it for all of them.
 */
#include "engine/core/Random.h"

#include <utility>

namespace engine {

std::mt19937& randomEngine() {
    static std::mt19937 engine(5489u);
    return engine;
}

void seedRandom(std::uint32_t seed) {
    randomEngine().seed(seed);
}

int randomInt(int low, int high) {
    if (low > high) {
        std::swap(low, high);
    }
    return std::uniform_int_distribution<int>(low, high)(randomEngine());
}

float random01() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(randomEngine());
}

}  // namespace engine
