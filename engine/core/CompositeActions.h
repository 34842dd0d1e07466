#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

// Actions made of actions. They drive their parts by time, so the rule of ActionInterval holds
// across the parts: the time that overshoots one part goes to the next, and a chain of parts
// ends exactly when one action of the summed length would.

// The parts one after the other. Null parts are skipped.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Sequence* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    explicit Sequence(std::span<FiniteTimeAction* const> actions);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        double start;  // the summed lengths of the parts before it
        double end;
        bool delay;  // a DelayTime, whose update does nothing
    };
    void setRunning(const Part* part);

    std::vector<Part> parts_;
    std::size_t current_ = 0;  // first part not finished
    bool currentStarted_ = false;
    // The started part, copied out of parts_: most steps only wait inside one part (a delay
    // before a callback), and every look into the parts' own memory costs a cache miss.
    FiniteTimeAction* running_ = nullptr;
    double runningStart_ = 0;
    double runningEnd_ = 0;
    bool runningIsDelay_ = false;
};

// The parts at the same time; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<bool> finished_;
};

// The part `times` times; each round starts from the node's state at the end of the last one.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat(FiniteTimeAction* action, unsigned times);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned rounds_ = 0;
    bool innerStarted_ = false;
};

// The part again and again, never done; stop it by tag or with stopAllActions.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    explicit RepeatForever(ActionInterval* action);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
