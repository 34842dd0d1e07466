#pragma once

#include <cstdint>

// The in-game boosters. Stored and passed as a plain integer (the store keys and the booster
// bar's node types use the same numbers); any other value names no booster.
enum class BoosterType : std::int32_t {
    None = 0,
    Fly = 1,
    HV = 2,
    Rubic = 3,
    Bomb = 4,
};

// Whether `type` is one of the four boosters that have a stock.
constexpr bool isStockedBooster(BoosterType type) {
    return type >= BoosterType::Fly && type <= BoosterType::Bomb;
}
