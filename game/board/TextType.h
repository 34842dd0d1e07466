#pragma once

#include <cstdint>

// What the banner over the board says (Board::showPraise).
enum class TextType : std::int32_t {
    Praise = 0,   // after a high-scoring move
    Shuffle = 1,  // the board is being shuffled
};
