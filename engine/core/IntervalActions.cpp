/*
 * Changes a node's position, scale, rotation, opacity or colour over time by mapping the progress
 * t onto that property. startWithTarget() reads the node's current state and update() computes the
 * new value from it, so the start must come before the first update. Moves and jumps also remember
 * the position they last set, which lets several of them run together; the other actions write a
 * value worked out from their own start and so replace what others set in between. clone() builds
 * a fresh action from the parameters alone, without the state taken at the start.
 */
#include "engine/core/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/RoundToByte.h"

namespace engine {

namespace {
template <class T, class... Args>
T* made(Args&&... args) {
    return makeAutoreleased<T>(std::forward<Args>(args)...);
}

// Works for falling values too: from 200 to 100 at t = 0.25 the sum is 200 - 25 = 175. At t = 1 it
// is exactly b before rounding.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    return roundToByte(a + (static_cast<float>(b) - a) * t);
}
}  // namespace

// ----- MoveBy / MoveTo

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return made<MoveBy>(duration, delta);
}
MoveBy::MoveBy(float duration, Vec2 delta) : delta_(delta) {
    initWithDuration(duration);
}
Action* MoveBy::clone() const {
    return create(duration_, delta_);
}
Action* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Equal values make the correction in the first update() zero unless something moved the node
    // in between.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) {
        return;
    }
    // Follow moves made by others since our last update, so concurrent moves add up.
    start_ += target_->getPosition() - previous_;
    // For x from 0 with a delta of 100, t = 0.25 sets 25. If another action then pushes the node
    // to 35, t = 0.5 shifts start_ to 10 and sets 60.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return made<MoveTo>(duration, position);
}
// The delta depends on where the node stands, so the base gets an empty one and startWithTarget()
// fills it in.
MoveTo::MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), end_(position) {}
Action* MoveTo::clone() const {
    return create(duration_, end_);
}

// Only the delta is set here; MoveBy::update() does the moving. It also keeps moves made by
// others, so the node ends at end_ plus whatever they added. A restart measures the delta anew
// from the node's position at that time.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

// ----- JumpBy

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return made<JumpBy>(duration, delta, height, jumps);
}
// At least one arc is forced: with zero jumps the phase would stay 0 and the path would be flat.
JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : delta_(delta), height_(height), jumps_(std::max(1, jumps)) {
    initWithDuration(duration);
}
Action* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}
// The height keeps its sign, so the way back arcs to the same side as the way out.
Action* JumpBy::reverse() const {
    return create(duration_, -delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) {
        return;
    }
    // The phase runs from 0 to 1 within each arc. With 2 jumps, t = 0.25 gives phase 0.5 and 4 *
    // 0.5 * 0.5 = 1, the full height.
    const float phase = std::fmod(t * jumps_, 1.0f);
    // At the end of every arc fmod gives 0: the node is back on the line.
    const float lift = height_ * 4 * phase * (1 - phase);
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + Vec2(delta_.x * t, delta_.y * t + lift);
    target_->setPosition(previous_);
}

// ----- ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return made<ScaleTo>(duration, sx, sy);
}
ScaleTo::ScaleTo(float duration, float sx, float sy) : endX_(sx), endY_(sy) {
    initWithDuration(duration);
}
Action* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) {
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float f) {
    return create(duration, f, f);
}
ScaleBy* ScaleBy::create(float duration, float fx, float fy) {
    return made<ScaleBy>(duration, fx, fy);
}
// The end scale of 1 is overwritten by startWithTarget(), once the node's own scale is known.
ScaleBy::ScaleBy(float duration, float fx, float fy)
    : ScaleTo(duration, 1, 1), byX_(fx), byY_(fy) {}
Action* ScaleBy::clone() const {
    return create(duration_, byX_, byY_);
}
// The reciprocal undoes the scaling: a factor of 2 reverses to 0.5. A factor of 0 has no
// reciprocal and stays 0, which avoids the division.
Action* ScaleBy::reverse() const {
    return create(duration_, byX_ != 0 ? 1 / byX_ : 0, byY_ != 0 ? 1 / byY_ : 0);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// ----- RotateTo / RotateBy

RotateTo* RotateTo::create(float duration, float degrees) {
    return made<RotateTo>(duration, degrees);
}
RotateTo::RotateTo(float duration, float degrees) : end_(degrees) {
    initWithDuration(duration);
}
Action* RotateTo::clone() const {
    return create(duration_, end_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Folds the difference into -180 to 180. From 350 to 10 it is -340, which becomes 20, so the
    // node turns on to 370, the same angle as 10, instead of going back almost a full turn.
    diff_ = std::fmod(end_ - start_, 360.0f);
    if (diff_ > 180) {
        diff_ -= 360;
    } else if (diff_ < -180) {
        diff_ += 360;
    }
}

void RotateTo::update(float t) {
    if (target_) {
        target_->setRotation(start_ + diff_ * t);
    }
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return made<RotateBy>(duration, degrees);
}
RotateBy::RotateBy(float duration, float degrees) : by_(degrees) {
    initWithDuration(duration);
}
Action* RotateBy::clone() const {
    return create(duration_, by_);
}
Action* RotateBy::reverse() const {
    return create(duration_, -by_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// The angle is not folded as in RotateTo, so 720 makes two full turns.
void RotateBy::update(float t) {
    if (target_) {
        target_->setRotation(start_ + by_ * t);
    }
}

// ----- fades and tint

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return made<FadeTo>(duration, opacity);
}
FadeTo::FadeTo(float duration, std::uint8_t opacity) : end_(opacity) {
    initWithDuration(duration);
}
Action* FadeTo::clone() const {
    return create(duration_, end_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) {
        target_->setOpacity(lerpByte(start_, end_, t));
    }
}

FadeIn* FadeIn::create(float duration) {
    return made<FadeIn>(duration);
}
Action* FadeIn::clone() const {
    return create(duration_);
}
// The reverse fades to 0, not back to the opacity the node had before the fade in.
Action* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return made<FadeOut>(duration);
}
Action* FadeOut::clone() const {
    return create(duration_);
}
Action* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return made<TintTo>(duration, Color3B(r, g, b));
}
TintTo::TintTo(float duration, Color3B color) : end_(color) {
    initWithDuration(duration);
}
Action* TintTo::clone() const {
    return create(duration_, end_.r, end_.g, end_.b);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

// Each channel moves on its own straight line, and all three arrive together at t = 1.
void TintTo::update(float t) {
    if (target_) {
        target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t),
                           lerpByte(start_.b, end_.b, t)});
    }
}

// ----- DelayTime

DelayTime* DelayTime::create(float duration) {
    return made<DelayTime>(duration);
}
DelayTime::DelayTime(float duration) {
    // Marks the action as a pure wait. Its update() is empty and final, so a Sequence that skips
    // the call loses nothing.
    delay_ = true;
    initWithDuration(duration);
}
Action* DelayTime::clone() const {
    return create(duration_);
}

}  // namespace engine
