#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one shared random generator (a Mersenne twister). Seed it for reproducible
// runs; it starts with a fixed seed so that an unseeded test is still repeatable.
std::mt19937& randomEngine();
void seedRandom(std::uint32_t seed);
// Uniform in [low, high], both included (low and high are swapped when given the wrong way).
int randomInt(int low, int high);
// Uniform in [0, 1).
float random01();

}  // namespace engine
