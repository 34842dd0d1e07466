#pragma once

#include <cstdint>

#include "game/progress/WallClock.h"

namespace testsupport {

// Holds the wall clock of the lives and the rate prompt at a time the test chooses, for as
// long as it lives. With the system clock a test that merely runs slowly (a loaded machine,
// the sanitizers) crosses a second between saving the lives and reading them back, and a
// life timer or a day count moves on by itself. Only advance() moves this one; frame time
// still drives the tickers as in the game.
class FixedWallClock {
public:
    static constexpr std::int64_t kStart = 1'800'000'000;  // an ordinary time in 2027

    explicit FixedWallClock(std::int64_t start = kStart) : now_(start) {
        WallClock::setSource([this] { return now_; });
    }
    ~FixedWallClock() { WallClock::setSource({}); }
    FixedWallClock(const FixedWallClock&) = delete;
    FixedWallClock& operator=(const FixedWallClock&) = delete;

    void advance(std::int64_t seconds) { now_ += seconds; }
    std::int64_t now() const { return now_; }

private:
    std::int64_t now_;
};

}  // namespace testsupport
