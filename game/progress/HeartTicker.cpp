#include "game/progress/HeartTicker.h"

#include "game/progress/GameData.h"

namespace {

// Sixty frames of 1/60 s add up to a hair under 1 s in floating point; they still make a
// second, as they do for the engine's own timers.
constexpr double kTolerance = 1e-5;

}  // namespace

bool HeartTicker::update(float dt, GameData& data) {
    accumulated_ += dt;
    if (accumulated_ < 1.0 - kTolerance) {
        return false;
    }
    accumulated_ -= 1.0;
    data.updateHeartTime();
    return true;
}
