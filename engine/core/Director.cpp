/*
 * Runs the frames and moves between scenes in two stages. A request changes stack_ and next_ at
 * once, but running_ and the scene hooks follow only when the next tick applies it; runWithScene
 * on an empty director is the exception and switches directly. While a transition is running,
 * requests wait in deferred_ until finishTransition replays them. Scenes that leave are parked in
 * retired_, which keeps them alive until the callbacks of the frame have returned.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/core/ActionManager.h"
#include "engine/core/Backend.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transition.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it safely.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()) {}

// ----- frame loop

void Director::tick(float dt) {
    if (frameStartHook_) {
        frameStartHook_();
    }
    applySceneChange();
    if (!paused_) {
        scheduler_->beginFrame();
        actions_->beginFrame();
        scheduler_->runUpdates(dt);
        actions_->update(dt);
        scheduler_->runTimers(dt);
        runPostedWork();
        scheduler_->endFrame();
        actions_->endFrame();
        ++frames_;
        elapsed_ += dt;
    }
    if (backend_) {
        backend_->render(renderFrame());
    }
    // By now the frame's callbacks have returned, so dropping the last reference to a scene cannot
    // destroy it inside one of its own methods.
    AutoreleasePool::current().drain();
    retired_.clear();
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::runOnMainThread(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(work));
}

void Director::runPostedWork() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        // The list is taken under the lock but run without it. Work may therefore post more work
        // without deadlocking, and what it posts waits for the next frame.
        work.swap(posted_);
    }
    for (auto& w : work) {
        w();
    }
}

const RenderQueue& Director::renderFrame() {
    queue_.clear();
    if (running_) {
        running_->visit(queue_, Transform::identity(), DrawState{});
    }
    return queue_;
}

// ----- scenes

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(running_.get()) != nullptr;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        return;
    }
    // The stack can be filled while nothing runs yet, after a replaceScene or pushScene before the
    // first tick, so both are checked.
    if (running_ || !stack_.empty()) {
        replaceScene(scene);
        return;
    }
    stack_.emplace_back(scene);
    switchTo(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene) {
        requestChange(Change::Replace, scene);
    }
}

void Director::pushScene(Scene* scene) {
    if (scene) {
        requestChange(Change::Push, scene);
    }
}

void Director::popScene() {
    requestChange(Change::Pop, nullptr);
}

void Director::end() {
    requestChange(Change::End, nullptr);
}

// Several requests before one tick add up on stack_, and the last next_ wins: of two replacements
// in a row, the first scene is never entered.
void Director::requestChange(Change change, Scene* scene) {
    if (isInTransition()) {
        // The queue holds a reference, so the scene survives until the transition is over.
        deferred_.emplace_back(change, scene);
        return;
    }
    switch (change) {
        case Change::Replace:
            if (stack_.empty()) {
                stack_.emplace_back(scene);
            } else {
                stack_.back() = scene;
            }
            next_ = scene;
            break;
        case Change::Push:
            stack_.emplace_back(scene);
            next_ = scene;
            break;
        case Change::Pop:
            // Popping the last scene leaves nothing to return to, so it counts as end().
            if (stack_.size() <= 1) {
                ending_ = true;
            } else {
                stack_.pop_back();
                next_ = stack_.back();
            }
            break;
        case Change::End:
            ending_ = true;
            break;
        case Change::None:
            break;
    }
}

void Director::applySceneChange() {
    // An end outranks a scene change requested before the same tick, whichever came first.
    if (ending_) {
        ending_ = false;
        next_ = nullptr;
        leaveAllScenes();
        return;
    }
    if (!next_) {
        return;
    }
    // next_ is emptied before the switch, because an enter or exit hook may request another scene;
    // that request then stands for the next tick.
    RefPtr<Scene> next = std::move(next_);
    next_ = nullptr;
    // A push followed by a pop before the tick leads back to the running scene, which then gets no
    // hooks.
    if (next != running_) {
        switchTo(next);
    }
}

// The scene that leaves is cleaned up unless it stays on the stack (pushed over).
void Director::switchTo(Scene* next) {
    RefPtr<Scene> old = running_;
    // After a push the old scene is still in stack_ and keeps its actions and timers; after a
    // replace or pop it is gone from there and gets cleaned up.
    const bool cleanupOld = old && std::find(stack_.begin(), stack_.end(), old) == stack_.end();
    if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
        // The transition needs the old scene before its onEnter runs. The old scene's onExit and
        // any cleanup wait for finishTransition, since it stays in use until then.
        transition->out_ = old;
        transition->cleanupOut_ = cleanupOld;
        running_ = next;
        dispatcher_->setEnabled(false);
        transition->onEnter();
        return;
    }
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (cleanupOld) {
            old->cleanup();
        }
        retired_.push_back(old);
    }
    running_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::finishTransition(TransitionScene* transition) {
    // Ignores a transition that has already finished or been dropped, so the hooks below cannot
    // run twice.
    if (transition != running_.get()) {
        return;
    }
    // The next lines take the transition out of stack_ and running_, which may hold the last
    // references to it, so this one keeps it alive to the end of the method.
    RefPtr<TransitionScene> keep(transition);
    RefPtr<Scene> in = transition->in_;
    RefPtr<Scene> out = transition->out_;
    // The incoming scene takes over the transition's place: a stack of menu and transition becomes
    // menu and incoming scene.
    std::replace(stack_.begin(), stack_.end(), RefPtr<Scene>(transition), in);
    running_ = in;
    if (out) {
        out->onExit();
        if (transition->cleanupOut_) {
            out->cleanup();
        }
    }
    transition->unscheduleUpdate();
    // The qualified call runs Scene's own onExit and bypasses any override in TransitionScene.
    transition->Scene::onExit();
    transition->cleanup();
    in->onEnterTransitionDidFinish();
    transition->in_ = nullptr;
    transition->out_ = nullptr;
    retired_.push_back(out);
    retired_.push_back(RefPtr<Scene>(transition));
    dispatcher_->setEnabled(true);
    // Replayed in the order they were asked for. This only updates stack_ and next_; the switch
    // itself happens in the next tick.
    while (!deferred_.empty() && !isInTransition()) {
        auto [change, scene] = deferred_.front();
        deferred_.pop_front();
        requestChange(change, scene);
    }
}

void Director::leaveAllScenes() {
    RefPtr<Scene> left = running_;
    if (running_) {
        RefPtr<Scene> old = running_;
        // Two scenes are on show during a transition, so both get their exit and cleanup. There is
        // no outgoing one if the transition was the first scene.
        if (auto* t = dynamic_cast<TransitionScene*>(old.get())) {
            if (t->out_) {
                t->out_->onExit();
                t->out_->cleanup();
            }
            t->in_->onExit();
            t->in_->cleanup();
            t->Scene::onExit();
        } else {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->cleanup();
        retired_.push_back(old);
        running_ = nullptr;
    }
    for (auto& scene : stack_) {
        // The running scene was dealt with above. Scenes it was pushed over have had their exit
        // hooks already and need only the cleanup.
        if (scene && scene != left) {
            scene->cleanup();
            retired_.push_back(scene);
        }
    }
    stack_.clear();
    deferred_.clear();
    // A transition cut short never reaches finishTransition, so input is turned back on here.
    dispatcher_->setEnabled(true);
}

// ----- view

void Director::setDesignResolutionSize(float width, float height) {
    design_ = {width, height};
}

Vec2 Director::frameToDesign(Vec2 pixel) const {
    if (frame_.width <= 0 || frame_.height <= 0) {
        return pixel;
    }
    // With a 720 × 1280 design on a 360 × 640 frame, pixel (90, 160) becomes (180, 960): x is
    // doubled, y is flipped first and then doubled.
    return {pixel.x * design_.width / frame_.width,
            (frame_.height - pixel.y) * design_.height / frame_.height};
}

// ----- reset

void Director::reset() {
    next_ = nullptr;
    ending_ = false;
    leaveAllScenes();
    scheduler_->unscheduleAll();
    actions_->removeAllActions();
    dispatcher_->removeAllEventListeners();
    dispatcher_->setInputObserver(nullptr);
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.clear();
    }
    // Releases the scenes at once instead of at the end of a tick, so reset() must not be called
    // from a method of a scene.
    retired_.clear();
    // Objects destroyed by one drain can put new ones into the pool, hence the repeats; the limit
    // of 16 keeps an endless chain from hanging the reset.
    for (int i = 0; i < 16 && AutoreleasePool::current().size() > 0; ++i) {
        AutoreleasePool::current().drain();
    }
    // Objects freed by the drain may have left timers of their own behind.
    scheduler_->unscheduleAll();
    actions_->removeAllActions();
    queue_.clear();
    backend_ = nullptr;
    design_ = {720, 1280};
    frame_ = {720, 1280};
    interval_ = 1.0f / 60;
    frames_ = 0;
    elapsed_ = 0;
    paused_ = false;
    frameStartHook_ = nullptr;
}

}  // namespace engine
