/*
 * Keeps updates and timers in two lists and runs them in separate phases of a frame: beginFrame
 * makes waiting entries eligible, then runUpdates and runTimers walk their lists. Callbacks may
 * change these lists during a walk, so removal first marks an entry, and compact erases marked
 * entries once no walk is running. Entries added within a frame are marked fresh and skipped until
 * the next beginFrame.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

struct Scheduler::Update {
    const void* target;
    int priority;
    std::uint64_t order;
    Callback callback;
    bool removed = false;
    bool fresh = false;
};

struct Scheduler::Timer {
    const void* target;
    std::string key;
    Callback callback;
    double interval;
    double nextThreshold;  // the delay before the first firing, then the interval
    unsigned repeats;
    unsigned fired = 0;
    double elapsed = 0;
    bool removed = false;
    bool fresh = false;  // scheduled during this frame: waits for the next one
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(const void* target, int priority, Callback callback) {
    // The replacement takes a new order number, so rescheduling moves a target behind others of
    // equal priority.
    unscheduleUpdate(target);
    updates_.push_back(
        std::make_unique<Update>(Update{target, priority, nextOrder_++, std::move(callback)}));
    updates_.back()->fresh = inFrame_;
    updatesDirty_ = true;
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& u : updates_) {
        if (u->target == target && !u->removed) {
            u->removed = true;
        }
    }
    compact();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [&](const auto& u) { return u->target == target && !u->removed; });
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback,
                         float interval, unsigned repeats, float delay) {
    unschedule(target, key);
    const double every = std::max(0.0f, interval);
    // A positive delay replaces the first interval instead of adding to it: interval 0.5 with
    // delay 2 fires at 2, 2.5 and 3.
    auto timer = std::make_unique<Timer>(
        Timer{target, key, std::move(callback), every, delay > 0 ? delay : every, repeats});
    timer->fresh = inFrame_;
    timers_.push_back(std::move(timer));
}

void Scheduler::scheduleOnce(const void* target, const std::string& key, Callback callback,
                             float delay) {
    schedule(target, key, std::move(callback), std::max(0.0f, delay), 1, 0);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    for (auto& t : timers_) {
        if (t->target == target && !t->removed && t->key == key) {
            t->removed = true;
        }
    }
    compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) {
        return t->target == target && !t->removed && t->key == key;
    });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    bool any = false;
    for (auto& t : timers_) {
        if (t->target == target && !t->removed) {
            t->removed = true;
            any = true;
        }
    }
    for (auto& u : updates_) {
        if (u->target == target && !u->removed) {
            u->removed = true;
            any = true;
        }
    }
    // The pause mark goes too; otherwise a later object at the same address would start out
    // paused.
    paused_.erase(target);
    if (any) {
        compact();
    }
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) {
        t->removed = true;
    }
    for (auto& u : updates_) {
        u->removed = true;
    }
    paused_.clear();
    compact();
}

void Scheduler::pauseTarget(const void* target) {
    paused_[target] = true;
}

void Scheduler::resumeTarget(const void* target) {
    paused_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return !paused_.empty() && paused_.count(target) != 0;
}

void Scheduler::beginFrame() {
    inFrame_ = true;
    for (auto& t : timers_) {
        t->fresh = false;
    }
    for (auto& u : updates_) {
        u->fresh = false;
    }
}

void Scheduler::runUpdates(float dt) {
    if (updatesDirty_) {
        std::stable_sort(updates_.begin(), updates_.end(), [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
        updatesDirty_ = false;
    }
    ++running_;
    // Updates scheduled during this loop are appended and wait for the next frame.
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Each entry has its own allocation, so this reference survives a callback that appends to
        // updates_ and makes the vector reallocate.
        Update& u = *updates_[i];
        if (!u.removed && !u.fresh && !isTargetPaused(u.target)) {
            u.callback(dt);
        }
    }
    --running_;
    compact();
}

bool Scheduler::fireTimer(Timer& t, float dt) {
    // An every-frame timer has no threshold to reach. If it was given a delay, it first fires
    // through the loop below, which sets nextThreshold to 0, and any further firings come through
    // here.
    if (t.interval <= 0 && t.nextThreshold <= 0) {
        ++t.fired;
        t.callback(dt);
        return !t.removed && (t.repeats == kRepeatForever || t.fired < t.repeats);
    }
    t.elapsed += dt;
    // With interval 0.2 and a frame of 0.5, elapsed goes from 0.5 to 0.3 to 0.1: two firings, and
    // 0.1 carries over. Testing removed on each pass stops the catch-up when a callback
    // unschedules its own timer.
    while (!t.removed && t.elapsed + kTimeEpsilon >= t.nextThreshold) {
        const double since = t.nextThreshold;
        t.elapsed -= t.nextThreshold;
        t.nextThreshold = t.interval;
        ++t.fired;
        const bool last = t.repeats != kRepeatForever && t.fired >= t.repeats;
        // Marked before the call, so during its last firing the timer already counts as
        // unscheduled and the callback can schedule the same key afresh.
        if (last) {
            t.removed = true;
        }
        t.callback(static_cast<float>(since));
        if (last || t.interval <= 0) {
            break;
        }
    }
    return !t.removed;
}

void Scheduler::runTimers(float dt) {
    ++running_;
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& t = *timers_[i];
        if (t.removed || t.fresh || isTargetPaused(t.target)) {
            continue;
        }
        if (!fireTimer(t, dt)) {
            t.removed = true;
        }
    }
    --running_;
    compact();
}

void Scheduler::compact() {
    // A walk relies on stable indices and live entries, so nothing is erased until the outermost
    // one ends; both run methods call this again at that point.
    if (running_ > 0) {
        return;
    }
    std::erase_if(timers_, [](const auto& t) { return t->removed; });
    std::erase_if(updates_, [](const auto& u) { return u->removed; });
}

std::size_t Scheduler::timerCount() const {
    // Marked entries can still be in the list during a walk, so its plain size would count too
    // many.
    return std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->removed; });
}

}  // namespace engine
