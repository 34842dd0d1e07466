#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Types.h"

namespace engine {

class ActionManager;
class Backend;
class EventDispatcher;
class Scene;
class Scheduler;
class TransitionScene;

// The frame loop and the scene stack. One per process (getInstance()).
//
// tick(dt) is the only clock of the engine: tests and tools call it with a fixed dt, the
// backends from their frame loop. One frame, in this order:
//   0. the frame-start hook, when one is set (a replay feeds its recorded input here, where
//      the backends feed theirs: before anything of the frame runs);
//   1. a scene change asked for since the last frame takes effect (exit hooks of the old
//      scene, enter hooks of the new one);
//   2. scheduled updates, by priority, then in the order they were scheduled;
//   3. actions;
//   4. timers;
//   5. the work posted with runOnMainThread, in the order it was posted;
//   6. the visit of the running scene into the render queue, handed to the backend (only when
//      a backend is attached);
//   7. the autorelease pool is drained.
// While paused (going to the background) steps 2–5 are skipped: posted work waits for the
// resume. The frame counter and the simulated time advance only in frames that ran.
//
// Scenes: runWithScene starts the first scene at once; replaceScene, pushScene and popScene
// take effect at the start of the next frame. A replaced or popped scene is cleaned up (its
// actions and timers stop) and released; a pushed-over scene only exits and gets its enter
// hooks again when it comes back. A transition (TransitionFade) passed to replaceScene or
// pushScene runs for its duration with input off; the incoming scene gets onEnter when the
// transition starts and onEnterTransitionDidFinish in the frame in which the transition ends.
// Scene changes asked for during a transition are applied after it ends.
class Director {
public:
    static Director* getInstance();

    // ----- frame loop
    void tick(float dt);
    std::uint64_t getTotalFrames() const { return frames_; }
    // Called at the very start of every tick; an empty function removes it.
    void setFrameStartHook(std::function<void()> hook) { frameStartHook_ = std::move(hook); }
    // Simulated seconds: the sum of the dt of the frames that ran.
    double getElapsedTime() const { return elapsed_; }
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Thread-safe: queues `work` for step 5 of the next frame. The only lock of the engine.
    void runOnMainThread(std::function<void()> work);

    // ----- scenes
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // Leaves every scene (exit hooks, cleanup) at the start of the next frame.
    void end();
    Scene* getRunningScene() const { return running_.get(); }
    std::size_t getSceneStackSize() const { return stack_.size(); }
    bool isInTransition() const;

    // ----- view
    // The game draws in design units; the design area is stretched to the frame, each axis on
    // its own (no borders, the aspect ratio is not kept).
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return design_; }
    // The design area; with the stretching policy the whole of it is visible.
    Size getWinSize() const { return design_; }
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // The window or screen in pixels.
    void setFrameSize(float width, float height) { frame_ = {width, height}; }
    Size getFrameSize() const { return frame_; }
    // A frame pixel (origin at the top left, y down) as a design point (y up).
    Vec2 frameToDesign(Vec2 pixel) const;
    void setAnimationInterval(float seconds) { interval_ = seconds; }
    float getAnimationInterval() const { return interval_; }

    // ----- parts
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actions_.get(); }
    EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }
    // The backend that draws frames; null draws nothing (the visit is skipped).
    void setBackend(Backend* backend) { backend_ = backend; }
    Backend* getBackend() const { return backend_; }
    // The commands of the last visited frame.
    const RenderQueue& getRenderQueue() const { return queue_; }
    // Visits the running scene into the render queue now (what step 6 does).
    const RenderQueue& renderFrame();

    // Back to a fresh start for the next test or tool run: scenes end at once, every timer,
    // action, listener and posted work is dropped, the pool drained, the clock and the pause
    // reset. Design and frame size return to 720 × 1280, the interval to 1/60 s.
    void reset();

private:
    friend class TransitionScene;
    Director();
    enum class Change { None, Replace, Push, Pop, End };
    void requestChange(Change change, Scene* scene);
    void applySceneChange();
    void switchTo(Scene* next);
    void finishTransition(TransitionScene* transition);
    void leaveAllScenes();
    void runPostedWork();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    Backend* backend_ = nullptr;
    RenderQueue queue_;

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool ending_ = false;
    std::deque<std::pair<Change, RefPtr<Scene>>> deferred_;  // asked for during a transition
    std::vector<RefPtr<Scene>> retired_;  // released after the frame, never mid-callback

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;

    Size design_{720, 1280};
    Size frame_{720, 1280};
    float interval_ = 1.0f / 60;
    std::uint64_t frames_ = 0;
    std::function<void()> frameStartHook_;
    double elapsed_ = 0;
    bool paused_ = false;
};

}  // namespace engine
