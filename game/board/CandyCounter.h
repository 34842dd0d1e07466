#pragma once

#include <cstdint>

#include "game/board/CandyAndTargetID.h"

// What a level needs to know about the board that plays it: how many cells hold a piece of
// exactly one kind. The board implements it; tests give their own count.
class CandyCounter {
public:
    virtual ~CandyCounter() = default;
    virtual std::int32_t getCandyCount(CandyAndTargetID id) const = 0;
};
