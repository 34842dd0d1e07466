#pragma once

#include <cstdint>

// The row or the column a piece stands on. It reads and compares like a plain integer;
// every write that changes it moves one process-wide generation on, which is how a board's cell
// index (Board::getCandy) learns that it may be stale. Making the write itself the signal means no
// code path that moves, swaps or places a piece can forget to tell the index.
class PieceCoord {
public:
    constexpr PieceCoord(std::int32_t value = -1) : value_(value) {}  // NOLINT: reads as int
    PieceCoord(const PieceCoord&) = default;

    PieceCoord& operator=(std::int32_t value) {
        if (value != value_) {
            value_ = value;
            touch();
        }
        return *this;
    }
    PieceCoord& operator=(const PieceCoord& other) { return *this = other.value_; }

    constexpr operator std::int32_t() const { return value_; }  // NOLINT: reads as int

    // Moves the generation on without a write: pieces joining or leaving a board.
    static void touch() { ++generation_; }
    static std::uint64_t generation() { return generation_; }

private:
    std::int32_t value_;
    inline static std::uint64_t generation_ = 0;
};
