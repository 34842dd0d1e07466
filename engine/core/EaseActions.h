#pragma once

#include "engine/core/Action.h"

namespace engine {

// Easing wrappers: they run the inner action over the same time but feed it f(t) instead of t.
// The curve functions are also available on their own (namespace ease) for custom actions.
namespace ease {
float in(float t, float rate);     // t^rate
float out(float t, float rate);    // t^(1/rate)
float inOut(float t, float rate);  // t^rate on the first half, mirrored on the second
float sineIn(float t);             // 1 − cos(t·π/2)
float sineOut(float t);            // sin(t·π/2)
float backOut(float t);            // overshoots by about 10 % before settling
float elasticOut(float t, float period);
float bounceOut(float t);
float bounceIn(float t);
}  // namespace ease

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    explicit ActionEase(ActionInterval* inner);
    virtual float curve(float t) const = 0;
    ActionInterval* innerClone() const;
    ActionInterval* innerReverse() const;
    RefPtr<ActionInterval> inner_;
};

// reverse() wraps the reversed inner action: an ease-in becomes an ease-out and the other way
// round, in-out stays in-out; back-out and elastic-out, which have no in-form here, stay as
// they are.
#define ENGINE_EASE_CLASS(Name)                             \
    class Name : public ActionEase {                        \
    public:                                                 \
        static Name* create(ActionInterval* action);        \
        explicit Name(ActionInterval* a) : ActionEase(a) {} \
        Action* clone() const override;                     \
        Action* reverse() const override;                   \
                                                            \
    protected:                                              \
        float curve(float t) const override;                \
    };

#define ENGINE_EASE_RATE_CLASS(Name)                                        \
    class Name : public ActionEase {                                        \
    public:                                                                 \
        static Name* create(ActionInterval* action, float rate);            \
        Name(ActionInterval* a, float rate) : ActionEase(a), rate_(rate) {} \
        Action* clone() const override;                                     \
        Action* reverse() const override;                                   \
                                                                            \
    protected:                                                              \
        float curve(float t) const override;                                \
        float rate_;                                                        \
    };

ENGINE_EASE_RATE_CLASS(EaseIn)
ENGINE_EASE_RATE_CLASS(EaseOut)
ENGINE_EASE_RATE_CLASS(EaseInOut)
ENGINE_EASE_CLASS(EaseSineIn)
ENGINE_EASE_CLASS(EaseSineOut)
ENGINE_EASE_CLASS(EaseBackOut)
ENGINE_EASE_CLASS(EaseBounceIn)
ENGINE_EASE_CLASS(EaseBounceOut)

// Elastic ease-out; `period` is the length of one wobble as a fraction of the duration.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut(ActionInterval* a, float period) : ActionEase(a), period_(period) {}
    Action* clone() const override;
    Action* reverse() const override;

protected:
    float curve(float t) const override;
    float period_;
};

#undef ENGINE_EASE_CLASS
#undef ENGINE_EASE_RATE_CLASS

}  // namespace engine
