/*
 * Keeps a held flag and the last reported point, and turns mouse calls into a strict sequence of
 * Began, then Moved as often as needed, then one Ended or Cancelled; calls that do not fit return
 * nothing.
 */
#include "engine/backends/sdl/MouseTouch.h"

namespace engine::sdl {

std::optional<MouseTouch::Event> MouseTouch::pressed(float x, float y) {
    if (down_) {
        return std::nullopt;
    }
    down_ = true;
    lastX_ = x;
    lastY_ = y;
    return Event{Phase::Began, x, y};
}

std::optional<MouseTouch::Event> MouseTouch::moved(float x, float y) {
    // The exact comparison drops repeated reports of the same point.
    if (!down_ || (x == lastX_ && y == lastY_)) {
        return std::nullopt;
    }
    lastX_ = x;
    lastY_ = y;
    return Event{Phase::Moved, x, y};
}

std::optional<MouseTouch::Event> MouseTouch::released(float x, float y) {
    if (!down_) {
        return std::nullopt;
    }
    down_ = false;
    return Event{Phase::Ended, x, y};
}

std::optional<MouseTouch::Event> MouseTouch::cancelled() {
    if (!down_) {
        return std::nullopt;
    }
    down_ = false;
    return Event{Phase::Cancelled, lastX_, lastY_};
}

}  // namespace engine::sdl
