#pragma once

#include <cstdint>

// Kind families the explosion rules decide by.
namespace explosionkinds {

constexpr bool inRange(std::int32_t kind, std::int32_t first, std::int32_t last) {
    return kind >= first && kind <= last;
}

constexpr bool isPlain(std::int32_t kind) {
    return inRange(kind, 1, 6);
}

// Pieces whose explosion also hits the cell's overlays and, after a plain explosion, the
// four neighbours: plain candies, specials, paws, fluxes and the rotating bomb.
constexpr bool isHittingKind(std::int32_t kind) {
    return isPlain(kind) || inRange(kind, 11, 16) || inRange(kind, 21, 26) ||
           inRange(kind, 31, 36) || inRange(kind, 41, 46) || inRange(kind, 51, 56) ||
           inRange(kind, 61, 66) || inRange(kind, 81, 86) || kind == 111;
}

// Specials that a match explodes in place rather than pulling them to the anchor.
constexpr bool isSpecial(std::int32_t kind) {
    return inRange(kind, 11, 16) || inRange(kind, 21, 26) || inRange(kind, 31, 36) ||
           inRange(kind, 41, 46) || inRange(kind, 51, 56) || kind == 91;
}

}  // namespace explosionkinds
