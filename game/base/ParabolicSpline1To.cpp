/*
 * Moves a node at even horizontal speed along a parabola whose extreme height is given.
 * initWithDuration() picks one of three shapes, arc, vertical or straight, and positionAt()
 * follows that choice.
 */
#include "game/base/ParabolicSpline1To.h"

#include <cmath>

#include "engine/core/Node.h"

ParabolicSpline1To* ParabolicSpline1To::create(float duration, engine::Vec2 from, engine::Vec2 to,
                                               float apexY) {
    auto* action = new ParabolicSpline1To();
    if (!action->initWithDuration(duration, from, to, apexY)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool ParabolicSpline1To::initWithDuration(float duration, engine::Vec2 from, engine::Vec2 to,
                                          float apexY) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    from_ = from;
    to_ = to;
    h_ = apexY;
    vertical_ = from.x == to.x;
    const float riseStart = from.y - h_;
    const float riseEnd = to.y - h_;
    // Both ends on one side of the apex height (or on it): a parabola exists.
    arc_ = riseStart * riseEnd >= 0;
    a_ = 0;
    xv_ = from.x;
    if (vertical_ || !arc_) {
        return true;
    }
    if (riseStart == 0) {
        // The start is the apex; the general formula would divide infinity by infinity.
        a_ = riseEnd / ((to.x - from.x) * (to.x - from.x));
        return true;
    }
    // The distances from the apex to the two ends relate as the roots of their height differences.
    // From (0, 0) to (300, 75) with apex 100, r = sqrt(-25 / -100) = 0.5, xv = 300 / 1.5 = 200 and
    // a = -100 / 40000 = -0.0025.
    const float r = std::sqrt(riseEnd / riseStart);
    xv_ = (from.x * r + to.x) / (1 + r);
    const float halfSpan = (to.x - from.x) / (1 + r);
    a_ = riseStart / (halfSpan * halfSpan);
    return true;
}

engine::Vec2 ParabolicSpline1To::verticalPosition(float t) const {
    // Signed path length to the apex and on to the end, covered at constant speed. From 0 over 100
    // to 60 it is 140, with the turn at t = 100 / 140; an apex below both ends makes it negative
    // and the same formulas hold.
    const float total = 2 * h_ - from_.y - to_.y;
    if (total == 0) {
        return from_;  // start, apex and end at one height: nowhere to go
    }
    const float apexTime = (h_ - from_.y) / total;
    const float y = t < apexTime ? from_.y + total * t : h_ - total * (t - apexTime);
    return {from_.x, y};
}

engine::Vec2 ParabolicSpline1To::positionAt(float t) const {
    // Lands exactly on the end point, free of rounding.
    if (t == 1) {
        return to_;
    }
    // Must precede the vertical case: with the apex height between the ends, as in 0 to 200 with
    // 100, the total there would be 0 and the node would not move.
    if (!arc_) {
        return from_ + (to_ - from_) * t;
    }
    if (vertical_) {
        return verticalPosition(t);
    }
    const float x = from_.x + (to_.x - from_.x) * t;
    return {x, h_ + a_ * (x - xv_) * (x - xv_)};
}

void ParabolicSpline1To::update(float t) {
    if (target_) {
        target_->setPosition(positionAt(t));
    }
}

engine::Action* ParabolicSpline1To::clone() const {
    return create(duration_, from_, to_, h_);
}

engine::Action* ParabolicSpline1To::reverse() const {
    return create(duration_, to_, from_, h_);
}
