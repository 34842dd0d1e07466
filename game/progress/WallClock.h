#pragma once

#include <cstdint>
#include <functional>

// Wall-clock time in whole seconds since the epoch, for the rules that run while the game is
// closed (lives coming back, unlimited lives running out, days since the rate prompt).
// The frame clock cannot serve them because it stops with the process.
//
// The source is replaceable so that those rules stay deterministic under test: a test sets
// a source that answers the time it chooses and moves it on by hand.
class WallClock {
public:
    using Source = std::function<std::int64_t()>;

    // The current time from the source in use.
    static std::int64_t now();
    // Replaces the source; an empty one brings back the system clock.
    static void setSource(Source source);
    // The system clock itself.
    static std::int64_t systemNow();

    WallClock() = delete;
};
