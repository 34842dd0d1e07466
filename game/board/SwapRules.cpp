/*
 * Sorts piece ids into classes by testing ranges of consecutive ids, one per colour, and looks up
 * the result of swapping two specials in a table.
 */
#include "game/board/SwapRules.h"

#include "game/board/CandyAndTargetID.h"

namespace {

// Relies on a family's colours having consecutive ids from its first one; the end is exclusive.
bool inFamily(std::int32_t id, CandyAndTargetID family) {
    const std::int32_t first = idValue(family);
    return id >= first && id < first + kColorCount;
}

}  // namespace

SpecialClass specialClass(std::int32_t id) {
    if (inFamily(id, CandyAndTargetID::HLine) || inFamily(id, CandyAndTargetID::VLine)) {
        return SpecialClass::Line;
    }
    if (inFamily(id, CandyAndTargetID::TBomb) || inFamily(id, CandyAndTargetID::LBomb)) {
        return SpecialClass::Bomb;
    }
    if (id == idValue(CandyAndTargetID::Rubic)) {
        return SpecialClass::Rubic;
    }
    return inFamily(id, CandyAndTargetID::Fly) ? SpecialClass::Fly : SpecialClass::None;
}

std::int32_t specialPairCode(std::int32_t a, std::int32_t b) {
    // Rows: the dragged piece; columns: the piece it is dragged onto (line, bomb, rubic, fly).
    constexpr std::int32_t kCodes[4][4] = {
        {2, 3, 4, 13},
        {5, 6, 7, 14},
        {8, 9, 10, 12},
        {15, 16, 17, 11},
    };
    const SpecialClass ca = specialClass(a);
    const SpecialClass cb = specialClass(b);
    if (ca == SpecialClass::None || cb == SpecialClass::None) {
        return 0;
    }
    // None is 0, hence the - 1 and the early return above. The enum order must match the table's:
    // a line dragged onto a bomb reads [0][1] and gives 3, a bomb onto a line gives 5.
    return kCodes[static_cast<int>(ca) - 1][static_cast<int>(cb) - 1];
}

bool isColourBombPartner(std::int32_t id) {
    return inFamily(id, CandyAndTargetID::Color) || inFamily(id, CandyAndTargetID::Paw) ||
           id == idValue(CandyAndTargetID::Key);
}

// An id added between Drop and Key would count as a drop item too.
bool isDropItem(std::int32_t id) {
    return id >= idValue(CandyAndTargetID::Drop) && id < idValue(CandyAndTargetID::Key);
}
