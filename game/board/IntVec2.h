#pragma once

#include <cstdint>

// A cell address: row 0 is the top row, column 0 the leftmost column.
struct IntVec2 {
    std::int32_t row = 0;
    std::int32_t col = 0;

    friend constexpr bool operator==(const IntVec2&, const IntVec2&) = default;
};
