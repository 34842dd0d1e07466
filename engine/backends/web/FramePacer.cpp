#include "engine/backends/web/FramePacer.h"

#include <algorithm>

namespace engine::web {

namespace {

// Animation frames arrive on the display's beat, a little early or late; a frame within a
// quarter interval of its time counts as on time, or a 60 Hz display would drop frames.
constexpr double kEarlyShare = 0.25;
constexpr double kMostCatchUpSeconds = 0.25;

}  // namespace

bool FramePacer::due(double now) {
    if (!started_) {
        started_ = true;
        next_ = now + interval_;
        return true;
    }
    if (now < next_ - interval_ * kEarlyShare) {
        return false;
    }
    next_ = std::max(next_ + interval_, now - kMostCatchUpSeconds);
    return true;
}

}  // namespace engine::web
