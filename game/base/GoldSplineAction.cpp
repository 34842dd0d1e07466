/*
 * Moves a node along a randomly deep parabola, or along a straight line when the path is short.
 * build() works out all the constants once, and positionAt() then evaluates them for each progress
 * value without changing any state. Copies go through build() too, with the depth already drawn.
 */
#include "game/base/GoldSplineAction.h"

#include <cmath>

#include "engine/core/Node.h"
#include "game/base/Math.h"

namespace {
constexpr float kRun = 300;
constexpr int kMinApexDepth = 160;
constexpr int kMaxApexDepth = 220;  // exclusive
constexpr float kModeSwitchX = 250;
}  // namespace

GoldSplineAction* GoldSplineAction::create(float duration, engine::Vec2 from, engine::Vec2 to,
                                           float /*unusedScale*/) {
    auto* action = new GoldSplineAction();
    if (!action->initWithDuration(duration, from, to, 1.0f)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool GoldSplineAction::initWithDuration(float duration, engine::Vec2 from, engine::Vec2 to,
                                        float scale) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    // The draw advances the generator shared with the board rules, so making a flight shifts the
    // random values that follow.
    build(from, to, scale, scale * static_cast<float>(Math::random(kMinApexDepth, kMaxApexDepth)));
    return true;
}

// Both limits are inclusive. Towards x = 0, a start at 300 gives 1, at 100 gives 2, at -100 gives
// -1 and at -300 gives -2. A vertical path counts as leftward.
int GoldSplineAction::modeFor(engine::Vec2 from, engine::Vec2 to) {
    if (from.x >= to.x) {
        return from.x >= kModeSwitchX ? 1 : 2;
    }
    return from.x <= -kModeSwitchX ? -2 : -1;
}

void GoldSplineAction::build(engine::Vec2 from, engine::Vec2 to, float scale, float apexDepth) {
    from_ = from;
    to_ = to;
    scale_ = scale;
    apexDepth_ = apexDepth;
    mode_ = modeFor(from, to);
    length_ = (to - from).length();
    run_ = kRun * scale;
    curved_ = length_ > run_;
    dx_ = dy_ = 0;
    if (length_ > 0) {
        dx_ = (to.x - from.x) / length_;
        dy_ = (to.y - from.y) / length_;
    }
    if (!curved_) {
        // S would be the root of a negative number (or zero, which the vertex divides by).
        frameCos_ = frameSin_ = rise_ = vertex_ = curvature_ = 0;
        return;
    }
    const float h = apexDepth_;
    const float w = run_;
    rise_ = std::sqrt(length_ * length_ - w * w);
    frameCos_ = w / length_;
    frameSin_ = (mode_ == 1 || mode_ == -1) ? rise_ / length_ : -rise_ / length_;
    const double root = std::sqrt(static_cast<double>(h) * h + static_cast<double>(h) * rise_);
    // Solves y = b(x - a)^2 - H through (0, 0) and (W, S). With W = 300, H = 160 and S = 480, the
    // root is 320, a = 100 and b = 480 / 30000 = 0.016, so y is 0 at the start, -160 at x = 100
    // and 480 at x = 300.
    vertex_ = static_cast<float>((w * root - h * w) / rise_);
    curvature_ = rise_ / (w * w - 2 * vertex_ * w);
}

engine::Vec2 GoldSplineAction::positionAt(float t) const {
    if (t >= 1) {
        return to_;
    }
    if (!curved_) {
        return from_ + (to_ - from_) * t;
    }
    const float x = run_ * t;
    const float y = curvature_ * (x - vertex_) * (x - vertex_) - apexDepth_;
    float p = 0;
    float q = 0;
    // p runs along the straight line and q to its left. The other modes negate q, mirroring the
    // curve; at (W, S) both give p = L and q = 0.
    if (mode_ == 1 || mode_ == -1) {
        p = x * frameCos_ + y * frameSin_;
        q = x * frameSin_ - y * frameCos_;
    } else {
        p = x * frameCos_ - y * frameSin_;
        q = y * frameCos_ + x * frameSin_;
    }
    return {from_.x + p * dx_ - q * dy_, from_.y + p * dy_ + q * dx_};
}

void GoldSplineAction::update(float t) {
    if (target_) {
        target_->setPosition(positionAt(t));
    }
}

GoldSplineAction* GoldSplineAction::copyWith(engine::Vec2 from, engine::Vec2 to) const {
    auto* action = new GoldSplineAction();
    // Calls the base initialiser directly, since this class's own would draw a new depth.
    action->ActionInterval::initWithDuration(duration_);
    action->build(from, to, scale_, apexDepth_);
    action->autorelease();
    return action;
}

engine::Action* GoldSplineAction::clone() const {
    return copyWith(from_, to_);
}

engine::Action* GoldSplineAction::reverse() const {
    return copyWith(to_, from_);
}
