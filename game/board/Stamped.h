#pragma once

#include <cstdint>

// The process-wide generation of the fields stamped with `Tag`, whatever their types.
template <typename Tag>
struct StampClock {
    inline static std::uint64_t generation = 0;
};

// A field of a piece or a cell that reads and compares like its plain value; every write that
// changes it moves one process-wide generation of `Tag` on. A board's caches over all its pieces
// (the cell index, the account of piece states) keep the generation they were built at and are
// stale exactly when it moved. Making the write itself the signal means no code path that
// moves, swaps, places or wakes a piece can forget to tell a cache.
template <typename T, typename Tag>
class Stamped {
public:
    constexpr Stamped(T value) : value_(value) {}  // NOLINT: reads as its value
    Stamped(const Stamped&) = default;

    Stamped& operator=(T value) {
        if (value != value_) {
            value_ = value;
            touch();
        }
        return *this;
    }
    Stamped& operator=(const Stamped& other) { return *this = other.value_; }

    constexpr operator T() const { return value_; }  // NOLINT: reads as its value
    constexpr T get() const { return value_; }

    // Moves the generation on without a write: pieces joining or leaving a board.
    static void touch() { ++StampClock<Tag>::generation; }
    static std::uint64_t generation() { return StampClock<Tag>::generation; }

private:
    T value_;
};
