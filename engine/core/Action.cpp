/*
 * Keeps the time of running actions: intervals turn elapsed time into progress for update(),
 * instants finish in one step.
 */
#include "engine/core/Action.h"

#include <algorithm>

#include "engine/core/Scheduler.h"

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = true;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // 0.5 s into a 2 s action gives 0.25; a zero duration gives 1 without dividing.
    const double t = duration_ <= 0 ? 1.0 : std::min(1.0, elapsed_ / duration_);
    // A step ending just short of the duration, within kTimeEpsilon, still applies exactly 1.
    update(isDone() ? 1.0f : static_cast<float>(t));
}

double ActionInterval::overshoot() const {
    return std::max(0.0, elapsed_ - duration_);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

}  // namespace engine
