#pragma once

#include <cstdint>

// A field of a piece that reads and compares like its plain value; every write that changes
// it moves one process-wide generation of `Tag` on. A board's caches over all its pieces (the
// cell index, the account of piece states) keep the generation they were built at and are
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
    static void touch() { ++generation_; }
    static std::uint64_t generation() { return generation_; }

private:
    T value_;
    inline static std::uint64_t generation_ = 0;
};
