#pragma once

#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Types.h"

namespace engine {

// Actions that happen in one step. Alone they act on the first frame after runAction; inside
// a Sequence they act when the sequence's time reaches them.

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    explicit CallFunc(std::function<void()> callback) : callback_(std::move(callback)) {}
    Action* clone() const override;
    void update(float t) override;

private:
    std::function<void()> callback_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Action* clone() const override;
    Action* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Action* clone() const override;
    Action* reverse() const override;
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    explicit Place(Vec2 position) : position_(position) {}
    Action* clone() const override;
    void update(float t) override;

private:
    Vec2 position_;
};

// Takes the node out of its parent (with cleanup of its actions and timers by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    Action* clone() const override;
    void update(float t) override;

private:
    bool cleanup_;
};

}  // namespace engine
