#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Per-frame updates and timers, driven by Director::tick.
//
// Updates run every frame in ascending priority, ties in the order they were scheduled.
// Timers run after the actions of the frame, in the order they were scheduled.
//
// Timer rule: a timer keeps the time that passed since it last fired and fires when that
// reaches its interval (within kTimeEpsilon); the interval is then subtracted, so the
// remainder carries over and a 0.2 s timer stepped at 1/60 s fires at 0.2, 0.4, 0.6 ... s
// without drift. When one frame covers several intervals the timer fires once per interval in
// that frame. The callback receives the time since the previous firing (or since it was
// scheduled). An interval of 0 fires every frame with the frame's dt.
//
// Targets are opaque keys (usually a Node); the scheduler never retains them. A target that
// goes away must unschedule itself (Node does so when it is cleaned up or destroyed).
// Scheduling and unscheduling from inside a callback is allowed; removed entries do not run
// again. An entry counts the time of the frames after the one that scheduled it: one added
// during a frame (from an update, an action, a timer or posted work) first runs in the next
// frame, one added between frames runs in the next frame with that frame's whole dt.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0;
    // Time comparisons forgive this much so that frames of 1/60 s add up to exact intervals
    // despite rounding.
    static constexpr double kTimeEpsilon = 1e-5;

    Scheduler();
    ~Scheduler();

    // Per-frame update of `target`; scheduling again replaces the callback and priority.
    void scheduleUpdate(const void* target, int priority, Callback callback);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // A timer of `target` named `key`; scheduling an existing key again replaces it.
    // `repeats` is the number of firings (kRepeatForever for no end); `delay` postpones the
    // first firing (a zero delay means the first firing comes after one interval).
    void schedule(const void* target, const std::string& key, Callback callback, float interval,
                  unsigned repeats = kRepeatForever, float delay = 0);
    void scheduleOnce(const void* target, const std::string& key, Callback callback, float delay);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    // Timers and the update of `target`.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // A paused target keeps its entries but none of them runs.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Director::tick brackets each frame with these, and calls the two phases at their place
    // in the frame.
    void beginFrame();
    void endFrame() { inFrame_ = false; }
    void runUpdates(float dt);
    void runTimers(float dt);

    std::size_t timerCount() const;

private:
    struct Update;
    struct Timer;
    void compact();
    bool fireTimer(Timer& timer, float dt);

    std::vector<std::unique_ptr<Update>> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::unordered_map<const void*, bool> paused_;
    std::uint64_t nextOrder_ = 0;
    bool updatesDirty_ = false;
    bool inFrame_ = false;
    int running_ = 0;
};

}  // namespace engine
