#include "game/base/FLySplineAction1.h"

#include <cmath>

#include "engine/core/Node.h"
#include "game/base/Math.h"

FLySplineAction1* FLySplineAction1::create(float duration, engine::Vec2 from, engine::Vec2 to) {
    auto* action = new FLySplineAction1();
    if (!action->initWithDuration(duration, from, to)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool FLySplineAction1::initWithDuration(float duration, engine::Vec2 from, engine::Vec2 to) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    from_ = from;
    to_ = to;
    const float distance = (to - from).length();
    // A flight of no length has no direction: it stays on the spot and has no wobble.
    if (distance > 0) {
        dx_ = (to.x - from.x) / distance;
        dy_ = (to.y - from.y) / distance;
    }
    // An instant flight gets no wobble rather than an infinite rate (sin(∞) is not a
    // number), so it lands on the end point.
    omega_ = duration_ > 0 ? 2 * Math::PI / (0.5f * duration_) : 0;
    amplitude_ = static_cast<float>(120.0 * std::sqrt(static_cast<double>(distance) / 400.0));
    return true;
}

engine::Vec2 FLySplineAction1::positionAt(float t) const {
    const float s = (to_ - from_).length() * t;
    const float w = (1 - 0.75f * t) * amplitude_ * std::sin(omega_ * t);
    return {from_.x + s * dx_ - w * dy_, from_.y + s * dy_ + w * dx_};
}

void FLySplineAction1::update(float t) {
    if (target_) {
        target_->setPosition(positionAt(t));
    }
}

engine::Action* FLySplineAction1::clone() const {
    return create(duration_, from_, to_);
}

engine::Action* FLySplineAction1::reverse() const {
    return create(duration_, to_, from_);
}
