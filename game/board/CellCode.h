#pragma once

#include <cstdint>

// The digit fields of the level file's two per-cell numbers. Digits are counted from the
// units digit as digit 1; division truncates. Shared by the cell decoder and the level
// checker so both read a code the same way.
namespace cellcode {

// Cell code (the "cells" grid).
enum Shape : std::int32_t {
    Ordinary = 0,
    HolePassable = 1,
    HoleBlocking = 2,
    SourceAlt = 3,
    DropExit = 4,
    Source = 5,
};

constexpr std::int32_t shape(std::int32_t code) {
    return code % 10;
}
constexpr std::int32_t portalEntry(std::int32_t code) {
    return code / 10 % 10;
}
constexpr std::int32_t portalExit(std::int32_t code) {
    return code / 100 % 10;
}
constexpr std::int32_t conveyor(std::int32_t code) {
    return code / 1000 % 100;
}
constexpr std::int32_t way(std::int32_t code) {
    return code / 100000 % 10;
}
constexpr std::int32_t mark(std::int32_t code) {
    return code / 1000000 % 10;
}
constexpr std::int32_t tutorial(std::int32_t code) {
    return code / 10000000;
}

constexpr std::int32_t kLastConveyor = 12;
constexpr std::int32_t kLastWay = 6;
constexpr std::int32_t kLastMark = 8;
constexpr std::int32_t kFirstTutorialValue = 3;

// Piece code (the "candies" grid).
constexpr std::int32_t piece(std::int32_t code) {
    return code % 1000;
}
constexpr std::int32_t overlays(std::int32_t code) {
    return code / 1000 % 100;
}
constexpr std::int32_t jellyDigit(std::int32_t code) {
    return code / 100000 % 10;
}
constexpr std::int32_t gardenDigit(std::int32_t code) {
    return code / 1000000 % 10;
}
constexpr std::int32_t orientation(std::int32_t code) {
    return code / 10000000;
}

// Bits of the overlay digits below 8; 8 and above mean a snake instead.
constexpr std::int32_t kChainsBit = 1;
constexpr std::int32_t kPackageBit = 2;
constexpr std::int32_t kHolderBit = 4;
constexpr std::int32_t kSnakeThreshold = 8;

// Mark digit 1-8: the area it covers, columns x rows, from its top-left cell.
struct MarkArea {
    std::int32_t cols;
    std::int32_t rows;
};
constexpr MarkArea markArea(std::int32_t digit) {
    constexpr MarkArea kAreas[9] = {{0, 0}, {1, 2}, {2, 1}, {2, 2}, {2, 3},
                                    {3, 2}, {3, 3}, {3, 4}, {3, 5}};
    return digit >= 1 && digit <= 8 ? kAreas[digit] : MarkArea{0, 0};
}

}  // namespace cellcode
