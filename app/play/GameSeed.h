#pragma once

#include <cstdint>
#include <optional>

namespace vellomar::app {

// The seed the random generators get: the one asked for, else one from the clock.
std::uint32_t chosenSeed(std::optional<std::uint32_t> asked);

// Seeds the board's generator and the engine's shared one.
void seedGenerators(std::uint32_t seed);

// Seeds the generators of a game that starts from its splash, on the desktop and in the
// browser alike: with the seed chosen now, and again with the same one when the splash has
// loaded, so that a seed asked for draws the same boards wherever it is played. Answers
// the seed.
std::uint32_t seedGameStart(std::optional<std::uint32_t> asked);

}  // namespace vellomar::app
