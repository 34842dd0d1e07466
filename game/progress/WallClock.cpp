/*
 * Answers the time from a replaceable function, or from the system clock while none is set.
 */
#include "game/progress/WallClock.h"

#include <chrono>
#include <utility>

namespace {

// A function-local static is built on first use, whatever the initialization order of other files.
WallClock::Source& source() {
    static WallClock::Source s;
    return s;
}

}  // namespace

std::int64_t WallClock::now() {
    const Source& s = source();
    return s ? s() : systemNow();
}

void WallClock::setSource(Source s) {
    source() = std::move(s);
}

std::int64_t WallClock::systemNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}
