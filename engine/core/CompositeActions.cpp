/*
 * Drives groups of actions as one action by turning the group's progress into each part's own
 * time. For Sequence, Spawn and Repeat, update(t) scales t by the whole length, then starts,
 * updates and stops parts as that time crosses their boundaries; RepeatForever has no length and
 * passes on raw dt through step. startWithTarget has to come before update, since it resets the
 * bookkeeping of which parts are running or finished. That bookkeeping lets stop() reach just the
 * parts that were started and have not yet been stopped.
 */
#include "engine/core/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scheduler.h"

namespace engine {

namespace {
// Added to the time before it is compared with a boundary, so a part that rounding leaves a hair
// short of its end still counts as ended.
constexpr double kEps = Scheduler::kTimeEpsilon;

std::vector<FiniteTimeAction*> clonesOf(const std::vector<RefPtr<FiniteTimeAction>>& parts) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(parts.size());
    for (const auto& p : parts) {
        out.push_back(static_cast<FiniteTimeAction*>(p->clone()));
    }
    return out;
}

std::vector<FiniteTimeAction*> reversesOf(const std::vector<RefPtr<FiniteTimeAction>>& parts,
                                          bool backwards) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(parts.size());
    for (const auto& p : parts) {
        out.push_back(static_cast<FiniteTimeAction*>(p->reverse()));
    }
    if (backwards) {
        std::reverse(out.begin(), out.end());
    }
    return out;
}

float fraction(double time, double duration) {
    return duration <= 0 ? 1.0f : static_cast<float>(std::clamp(time / duration, 0.0, 1.0));
}
}  // namespace

// ----- Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return makeAutoreleased<Sequence>(std::span<FiniteTimeAction* const>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Sequence>(std::span<FiniteTimeAction* const>(actions));
}

// Lays the parts end to end: lengths 1, 0.5 and 2 become the spans 0–1, 1–1.5 and 1.5–3.5, with a
// total of 3.5. Each start equals the previous end, so there are no gaps for update() to handle.
Sequence::Sequence(std::span<FiniteTimeAction* const> actions) {
    parts_.reserve(actions.size());
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (a) {
            const double start = total;
            total += a->getDuration();
            parts_.push_back({a, start, total, a->isDelay()});
        }
    }
    initWithDuration(static_cast<float>(total));
}

Action* Sequence::clone() const {
    std::vector<FiniteTimeAction*> clones;
    clones.reserve(parts_.size());
    for (const Part& p : parts_) {
        clones.push_back(static_cast<FiniteTimeAction*>(p.action->clone()));
    }
    return create(clones);
}
// Both levels are turned round: each part is reversed, then their order. The constructor works out
// the new spans.
Action* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reverses;
    reverses.reserve(parts_.size());
    for (const Part& p : parts_) {
        reverses.push_back(static_cast<FiniteTimeAction*>(p.action->reverse()));
    }
    std::reverse(reverses.begin(), reverses.end());
    return create(reverses);
}

// No part is started here. update() starts each one when its time comes, so that it begins from
// the state the parts before it left on the node.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    setRunning(nullptr);
}

// Earlier parts were stopped by update() as they ended and later ones never started, so at most
// the current part needs stopping.
void Sequence::stop() {
    if (currentStarted_ && current_ < parts_.size()) {
        parts_[current_].action->stop();
    }
    currentStarted_ = false;
    setRunning(nullptr);
    ActionInterval::stop();
}

// Must change together with currentStarted_, or the shortcut in update() would drive the wrong
// part. The pointer owns nothing; parts_ keeps the action alive.
void Sequence::setRunning(const Part* part) {
    running_ = part ? part->action.get() : nullptr;
    runningStart_ = part ? part->start : 0;
    runningEnd_ = part ? part->end : 0;
    runningIsDelay_ = part && part->delay;
}

void Sequence::update(float t) {
    // t == 1 is the last step: every part must finish whatever rounding left of the time.
    const double time =
        t >= 1 ? parts_.empty() ? 0 : parts_.back().end : t * static_cast<double>(duration_);
    // Shortcut for a step that stays inside the started part; a delay then needs no call at all.
    // Anything else, including a time before the part's start, goes to the loop below.
    if (running_ && time + kEps >= runningStart_ && time + kEps < runningEnd_) {
        if (!runningIsDelay_) {
            running_->update(fraction(time - runningStart_, running_->getDuration()));
        }
        return;
    }
    Node* target = target_;
    // One large step can cross several parts. With the spans 0–1, 1–1.5 and 1.5–3.5, a time of 1.6
    // finishes the first, starts and finishes the second, then starts the third and gives it 0.1 /
    // 2 = 0.05. The loop ends early if a part's code changes target_.
    while (current_ < parts_.size() && target_ == target) {
        const Part& part = parts_[current_];
        FiniteTimeAction& action = *part.action;
        if (time + kEps < part.start) {
            break;
        }
        if (!currentStarted_) {
            action.startWithTarget(target);
            currentStarted_ = true;
            setRunning(&part);
        }
        if (time + kEps < part.end) {
            action.update(fraction(time - part.start, action.getDuration()));
            break;
        }
        // The part is put exactly at its end before it stops, so the next one starts from the
        // final state. A part without length passes through start, update(1) and stop in one step.
        action.update(1);
        action.stop();
        currentStarted_ = false;
        setRunning(nullptr);
        ++current_;
    }
}

// ----- Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Spawn>(actions);
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) {
    parts_.reserve(actions.size());
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (a) {
            parts_.emplace_back(a);
            longest = std::max(longest, a->getDuration());
        }
    }
    initWithDuration(longest);
}

Action* Spawn::clone() const {
    return create(clonesOf(parts_));
}
Action* Spawn::reverse() const {
    // The order is kept, as the parts run side by side.
    return create(reversesOf(parts_, false));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(parts_.size(), false);
    for (auto& p : parts_) {
        p->startWithTarget(target);
    }
}

// Before the first start finished_ is empty, so nothing is stopped; setting the flags makes a
// second call skip the parts as well.
void Spawn::stop() {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (i < finished_.size() && !finished_[i]) {
            parts_[i]->stop();
            finished_[i] = true;
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double time = t * static_cast<double>(duration_);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction& part = *parts_[i];
        // With parts of 1 and 2, t = 0.75 gives a time of 1.5: the first ends, the second gets
        // 0.75. At t = 1 all remaining parts end, whatever rounding did to the time.
        const bool ends = t >= 1 || time + kEps >= part.getDuration();
        part.update(ends ? 1.0f : fraction(time, part.getDuration()));
        if (ends) {
            part.stop();
            finished_[i] = true;
        }
    }
}

// ----- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return action ? makeAutoreleased<Repeat>(action, times) : nullptr;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times) : inner_(action), times_(times) {
    initWithDuration(action->getDuration() * static_cast<float>(times));
}

Action* Repeat::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_);
}
Action* Repeat::reverse() const {
    return create(static_cast<FiniteTimeAction*>(inner_->reverse()), times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    rounds_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) {
        inner_->stop();
        innerStarted_ = false;
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double round = inner_->getDuration();
    // The last step takes its time from the same product as the round ends below, so the final
    // round is sure to finish.
    const double time = t >= 1 ? round * times_ : t * static_cast<double>(duration_);
    Node* target = target_;
    // With 3 rounds of 0.5, a time of 1.2 completes the rounds ending at 0.5 and 1.0, then starts
    // the third and gives it 0.2 / 0.5 = 0.4. If the inner action has no length, all rounds run in
    // this one call.
    while (rounds_ < times_ && target_ == target) {
        if (!innerStarted_) {
            inner_->startWithTarget(target);
            innerStarted_ = true;
        }
        const double end = round * (rounds_ + 1);
        if (time + kEps < end) {
            inner_->update(fraction(time - round * rounds_, round));
            break;
        }
        inner_->update(1);
        inner_->stop();
        innerStarted_ = false;
        ++rounds_;
    }
}

// ----- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return action ? makeAutoreleased<RepeatForever>(action) : nullptr;
}

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) {}

Action* RepeatForever::clone() const {
    return create(static_cast<ActionInterval*>(inner_->clone()));
}
Action* RepeatForever::reverse() const {
    return create(static_cast<ActionInterval*>(inner_->reverse()));
}

// Unlike Repeat, the inner action starts right away, because step() drives it without checking.
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    inner_->step(dt);
    // Carry the overshoot into the next round; a round without length ends after one round
    // per frame, so it cannot spin.
    while (inner_->isDone() && target_ == target && target) {
        // Read before the restart, as it belongs to the round just ended. With rounds of 0.5, a
        // carry of 0.7 fills one more round and leaves 0.2 for the one after.
        const double carry = inner_->overshoot();
        inner_->stop();
        inner_->startWithTarget(target);
        if (carry <= kEps || inner_->getDuration() <= 0) {
            break;
        }
        inner_->step(static_cast<float>(carry));
    }
}

}  // namespace engine
