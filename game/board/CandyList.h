#pragma once

#include <cstdint>
#include <memory>

#include "game/base/List.h"
#include "game/board/ConvertTo.h"
#include "game/board/ExplosionReason.h"

class CandySprite;

// One explosion group: the candies of one match or one special effect that explode
// together once `delay` has run out. The group does not own its candies.
class CandyList {
public:
    // A capacity of 0 or less means the list's default of 8.
    explicit CandyList(std::int32_t capacity = List<CandySprite*>::kGrowth);

    bool isReady() const { return delay <= 0.0f; }

    // Appends `candy` unless it is already a member, so no candy explodes twice.
    void add(CandySprite* candy);

    // A new group with the same reason and members; delay, anchor flag and conversion are
    // cleared, because the copy is a fresh explosion of the same candies.
    std::unique_ptr<CandyList> clone() const;
    // Back to what a new list holds, keeping the room of its members: the swap checks fill
    // one group per pair tried and drop it.
    void reset();

    float delay = 0.0f;
    bool anchorIsFirst = false;
    ExplosionReason reason = ExplosionReason::ByDefault;
    List<CandySprite*> candies;
    ConvertTo convertTo = ConvertTo::ToNone;
};
