#pragma once

#include <cstdint>

// Why a cell and its piece explode. The pairs 16-35 belong to combinations of two swapped
// specials: the even member goes to the piece that performs the combined effect, the odd
// member to its partner, which only plays its explosion. 9 and 11-15 only select a blast
// area; they are never delivered to a cell or a piece.
enum class ExplosionReason : std::int32_t {
    ByDefault = 0,
    ByMatch = 1,
    ByNeighbor = 2,
    BySpecial = 4,
    ByCannon = 6,
    ByRubic = 7,
    HVLineBooster = 9,
    HLine = 11,
    VLine = 12,
    HVLine = 13,
    XBomb = 14,
    SmallLBomb = 15,
    LineLine = 16,
    LineLinePartner = 17,
    LineLBomb = 18,
    LineLBombPartner = 19,
    LineTBomb = 20,
    LineTBombPartner = 21,
    FlyCarriesLine = 23,
    BombBomb = 24,
    BombBombPartner = 25,
    LargeBomb = 26,
    FlyCarriesBomb = 29,
    TBombTBomb = 30,
    TBombTBombPartner = 31,
    FlyFly = 34,
    FlyFlyPartner = 35,
};
