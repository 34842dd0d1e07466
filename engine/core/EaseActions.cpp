/*
 * Changes the pace of an inner interval action: each update sends t through a curve and hands the
 * result to the wrapped action, which does the actual work. The curves are plain functions of t;
 * ActionEase does the forwarding, and the macro-made classes supply the curve along with create,
 * clone and reverse. Start and stop are passed on too, so the inner action runs through its
 * wrapper.
 */
#include "engine/core/EaseActions.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace ease {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

float in(float t, float rate) {
    return std::pow(t, rate);
}
// The inverse of in() for the same rate: with rate 2, in(0.5) is 0.25 and out(0.25) is 0.5. Rate 0
// has no reciprocal, so it gives the end value at once.
float out(float t, float rate) {
    return rate == 0 ? 1.0f : std::pow(t, 1.0f / rate);
}

// With rate 2, t = 0.25 gives 0.5 · 0.5² = 0.125 and t = 0.75 gives 1 − 0.5 · 0.5² = 0.875; the
// halves meet at 0.5.
float inOut(float t, float rate) {
    const float u = t * 2;
    if (u < 1) {
        return 0.5f * std::pow(u, rate);
    }
    return 1.0f - 0.5f * std::pow(2 - u, rate);
}

float sineIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float sineOut(float t) {
    return std::sin(t * kPi / 2);
}

float backOut(float t) {
    constexpr float overshoot = 1.70158f;
    // u runs from −1 to 0. The result peaks near 1.1 at about t = 0.58 and then falls back to 1.
    const float u = t - 1;
    return u * u * ((overshoot + 1) * u + overshoot) + 1;
}

float elasticOut(float t, float period) {
    // The ends are pinned because the decaying sine has not quite died out at t = 1: with period
    // 0.3 it would end near 1.0005. The test also keeps a zero period out of the division.
    if (t <= 0 || t >= 1 || period <= 0) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    const float shift = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * 2 * kPi / period) + 1;
}

float bounceOut(float t) {
    // Four parabolic arcs, each a quarter the height of the one before.
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) {
        return k * t * t;
    }
    if (t < 2 / 2.75f) {
        // Here and below, t becomes the distance from the low point of its arc. This arc starts
        // 0.5 / 2.75 before that point, where k · t² is 0.25, so it joins the first arc at 1.
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}
}  // namespace ease

ActionEase::ActionEase(ActionInterval* inner) : inner_(inner) {
    initWithDuration(inner ? inner->getDuration() : 0);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The last step is exactly 1 whatever the curve returns, so the inner action finishes on its
    // end state. Before that the value may exceed 1, as with backOut.
    inner_->update(t >= 1 ? 1.0f : curve(t));
}

ActionInterval* ActionEase::innerClone() const {
    return static_cast<ActionInterval*>(inner_->clone());
}
ActionInterval* ActionEase::innerReverse() const {
    // The cast is unchecked: the reversed action has to be an ActionInterval. A null result makes
    // the wrapper's create() return null as well.
    return static_cast<ActionInterval*>(inner_->reverse());
}

// Curve is pasted in as an expression, so it can use the parameter t and, in the rate variant, the
// member rate_.
#define ENGINE_EASE_IMPL(Name, Reverse, Curve)                    \
    Name* Name::create(ActionInterval* action) {                  \
        return action ? makeAutoreleased<Name>(action) : nullptr; \
    }                                                             \
    Action* Name::clone() const {                                 \
        return create(innerClone());                              \
    }                                                             \
    Action* Name::reverse() const {                               \
        return Reverse::create(innerReverse());                   \
    }                                                             \
    float Name::curve(float t) const {                            \
        return Curve;                                             \
    }

#define ENGINE_EASE_RATE_IMPL(Name, Reverse, Curve)                     \
    Name* Name::create(ActionInterval* action, float rate) {            \
        return action ? makeAutoreleased<Name>(action, rate) : nullptr; \
    }                                                                   \
    Action* Name::clone() const {                                       \
        return create(innerClone(), rate_);                             \
    }                                                                   \
    Action* Name::reverse() const {                                     \
        return Reverse::create(innerReverse(), rate_);                  \
    }                                                                   \
    float Name::curve(float t) const {                                  \
        return Curve;                                                   \
    }

ENGINE_EASE_RATE_IMPL(EaseIn, EaseOut, ease::in(t, rate_))
ENGINE_EASE_RATE_IMPL(EaseOut, EaseIn, ease::out(t, rate_))
ENGINE_EASE_RATE_IMPL(EaseInOut, EaseInOut, ease::inOut(t, rate_))
ENGINE_EASE_IMPL(EaseSineIn, EaseSineOut, ease::sineIn(t))
ENGINE_EASE_IMPL(EaseSineOut, EaseSineIn, ease::sineOut(t))
ENGINE_EASE_IMPL(EaseBackOut, EaseBackOut, ease::backOut(t))
ENGINE_EASE_IMPL(EaseBounceIn, EaseBounceOut, ease::bounceIn(t))
ENGINE_EASE_IMPL(EaseBounceOut, EaseBounceIn, ease::bounceOut(t))

#undef ENGINE_EASE_IMPL
#undef ENGINE_EASE_RATE_IMPL

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return action ? makeAutoreleased<EaseElasticOut>(action, period) : nullptr;
}
Action* EaseElasticOut::clone() const {
    return create(innerClone(), period_);
}
Action* EaseElasticOut::reverse() const {
    return create(innerReverse(), period_);
}
float EaseElasticOut::curve(float t) const {
    return ease::elasticOut(t, period_);
}

}  // namespace engine
