#pragma once

#include <cstdint>

#include "game/board/Stamped.h"

// The fields that decide the colour a cell matches under (Board::getMatchableColor) besides
// where the pieces stand: a piece's kind, its covers, a flux's face, a cell's frost. They
// share one generation, so the match pass can tell that a board found quiet is still quiet
// without reading it again.
struct MatchLookTag;
template <typename T>
using MatchLook = Stamped<T, MatchLookTag>;

inline std::uint64_t matchLookGeneration() {
    return StampClock<MatchLookTag>::generation;
}
