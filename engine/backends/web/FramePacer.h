#pragma once

namespace engine::web {

// The desktop's fixed-step rule on the browser's animation frames. Each frame that is due
// advances the game by exactly one animation interval, however long it really took, so a
// frame count means the same picture in the browser as on the desktop. A display faster than
// the interval skips the animation frames that come early; frames that come late are made
// up for by the following ones (each of them due at once), but never more than a quarter
// second's worth, so after a stall (a tab in the background) the game carries on instead of
// racing. Times are seconds of the browser's frame clock.
class FramePacer {
public:
    explicit FramePacer(double intervalSeconds) : interval_(intervalSeconds) {}

    // Whether the animation frame at `now` runs a game frame.
    bool due(double now);

    void setInterval(double seconds) { interval_ = seconds; }

private:
    double interval_;
    double next_ = 0;
    bool started_ = false;
};

}  // namespace engine::web
