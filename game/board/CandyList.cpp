/*
 * Implements duplicate-free adding, copying and resetting for an explosion group.
 */
#include "game/board/CandyList.h"

CandyList::CandyList(std::int32_t capacity)
    : candies(capacity > 0 ? capacity : List<CandySprite*>::kGrowth) {}

void CandyList::add(CandySprite* candy) {
    if (!candies.contains(candy)) {
        candies.add(candy);
    }
}

std::unique_ptr<CandyList> CandyList::clone() const {
    auto copy = std::make_unique<CandyList>(candies.capacity());
    copy->reason = reason;
    copy->candies = candies;
    return copy;
}

// A field added to the class must be restored here too, or a reused group keeps its old value.
void CandyList::reset() {
    delay = 0.0f;
    anchorIsFirst = false;
    reason = ExplosionReason::ByDefault;
    candies.clear();
    convertTo = ConvertTo::ToNone;
}
