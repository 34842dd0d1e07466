#pragma once

#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Types.h"

namespace engine {

// The timed actions. All follow the time rule of ActionInterval; every create() returns an
// autoreleased action. "By" actions are relative to the node's state when they start and
// compose with other actions that move the same node at the same time (Spawn of a move and a
// jump moves by the sum of both).

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position);
    Action* clone() const override;
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

class JumpBy : public ActionInterval {
public:
    // `jumps` arcs of `height` above the straight line from start to start + delta.
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    JumpBy(float duration, Vec2 delta, float height, int jumps);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_;
    Vec2 previous_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float factorX, float factorY);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float byX_, byY_;
};

// Turns the short way round to the angle (degrees, clockwise positive).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo(float duration, float degrees);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_;
    float start_ = 0;
    float diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy(float duration, float degrees);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float by_;
    float start_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo(float duration, std::uint8_t opacity);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

// Fades to full opacity, whatever the opacity at the start.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    Action* clone() const override;
    Action* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    Action* clone() const override;
    Action* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    TintTo(float duration, Color3B color);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B end_;
    Color3B start_;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    explicit DelayTime(float duration);
    Action* clone() const override;
    // Final: a Sequence skips the update of a delay it waits in.
    void update(float) final {}
};

}  // namespace engine
