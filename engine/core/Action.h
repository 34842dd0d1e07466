#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Node;

// The base of everything a node can run (Node::runAction). Actions are reference counted and
// single-use: running the same action object on two nodes is a mistake, run a clone().
//
// Life of a running action: startWithTarget(node), then one step(dt) per frame while
// isDone() is false, then stop(). The ActionManager drives this.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh, not yet started copy (autoreleased).
    virtual Action* clone() const = 0;
    // The action that undoes this one, where that makes sense (autoreleased); the default is a
    // clone.
    virtual Action* reverse() const { return clone(); }

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1] (eased actions may pass values slightly outside it).
    virtual void update(float t);
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    ~Action() override;

    Node* target_ = nullptr;  // not retained: the ActionManager retains the node
    int tag_ = kInvalidTag;
};

// An action with a known length.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    Action* clone() const override = 0;
    // True for a DelayTime, whose update does nothing (a Sequence skips it).
    bool isDelay() const { return delay_; }

protected:
    float duration_ = 0;
    bool delay_ = false;
};

// Time rule (no drift): step(dt) adds dt to the elapsed time and applies
// update(min(1, elapsed / duration)). The action is done on the first step whose elapsed time
// reaches the duration (within Scheduler::kTimeEpsilon), and the time past the end
// (overshoot()) is handed to whatever comes next in a Sequence or Repeat. So ten moves of
// 0.1 s in a sequence, stepped at 1/60 s, end on the first frame at or after 1.0 s, exactly
// as one move of 1.0 s would. Every step counts its dt, the first one included.
//
// Custom actions derive from this and implement update(t), clone() and reverse(); call
// initWithDuration() from their init.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Final: the time rule decides when an interval ends, and composite actions ask it of
    // their parts without a virtual call.
    bool isDone() const final { return elapsed_ + Scheduler::kTimeEpsilon >= duration_; }
    double getElapsed() const { return elapsed_; }
    // Time past the end of the action (0 while it runs).
    double overshoot() const;
    Action* clone() const override = 0;

protected:
    bool initWithDuration(float duration);
    double elapsed_ = 0;
    bool started_ = false;
};

// An action that happens at once: the first step applies update(1) and the action is done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    Action* clone() const override = 0;

protected:
    bool done_ = false;
};

}  // namespace engine
