#pragma once

#include <cstdint>

// What a match group turns its anchor candy into. The names follow the match kernels that
// set them, not the pieces they produce: the T-shaped kernel gives an LBomb piece and the
// X-shaped one a TBomb piece.
enum class ConvertTo : std::int32_t {
    ToNone = 0,
    ToFly = 1,
    ToHLine = 2,
    ToVLine = 3,
    ToLBomb = 4,
    ToTBomb = 5,
    ToRubic = 6,
};

// The id a candy of value `id` becomes under `convert`. The colour is id % 10; a colour
// outside 1-6 converts to 0 (None), except for the colour bomb, which has no colour.
// ToNone leaves the id as it is.
std::int32_t convertCandyId(std::int32_t id, ConvertTo convert);
