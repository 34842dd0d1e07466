/*
 * Builds the new id from two parts, the colour digit of the old id and the tens of the new kind,
 * after answering the two conversions that need no colour.
 */
#include "game/board/ConvertTo.h"

#include "game/board/CandyAndTargetID.h"

std::int32_t convertCandyId(std::int32_t id, ConvertTo convert) {
    if (convert == ConvertTo::ToNone) {
        return id;
    }
    if (convert == ConvertTo::ToRubic) {
        return idValue(CandyAndTargetID::Rubic);
    }
    // Works from a plain candy or a special alike: 23 has colour 3, so ToFly answers 53.
    const std::int32_t color = id % 10;
    if (color < 1 || color > kColorCount) {
        return idValue(CandyAndTargetID::None);
    }
    switch (convert) {
        case ConvertTo::ToFly:
            return 50 + color;
        case ConvertTo::ToHLine:
            return 10 + color;
        case ConvertTo::ToVLine:
            return 20 + color;
        case ConvertTo::ToLBomb:
            return 40 + color;
        case ConvertTo::ToTBomb:
            return 30 + color;
        default:
            return idValue(CandyAndTargetID::None);
    }
}
