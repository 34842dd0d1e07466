/*
 * Runs a timed handover between two scenes. Entering starts the incoming scene and the per-frame
 * updates, update adds up the time, and the Director is told once when the duration is reached.
 * The same clock gives the progress that drives the fade's drawing.
 */
#include "engine/core/Transition.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Scheduler.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming || !Scene::init()) {
        return false;
    }
    duration_ = std::max(0.0f, duration);
    in_ = incoming;
    return true;
}

float TransitionScene::getProgress() const {
    // A zero duration counts as finished, which also avoids dividing by zero.
    return duration_ <= 0 ? 1.0f : static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (out_) {
        out_->onExitTransitionDidStart();
    }
    in_->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (done_) {
        return;
    }
    elapsed_ += dt;
    // The epsilon lets a sum of frame steps that lands just short of the duration finish on this
    // frame.
    if (elapsed_ + Scheduler::kTimeEpsilon >= duration_) {
        done_ = true;
        Director::getInstance()->finishTransition(this);
    }
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming, Color3B color) {
    auto* t = new TransitionFade();
    if (!t->initWithDuration(duration, incoming)) {
        delete t;
        return nullptr;
    }
    t->color_ = color;
    t->autorelease();
    return t;
}

void TransitionFade::visit(RenderQueue& queue, const Transform& parentWorld,
                           const DrawState& parentState) {
    const float p = getProgress();
    Scene* shown = p < 0.5f ? getOutScene() : getInScene();
    if (shown) {
        shown->visit(queue, parentWorld, parentState);
    }
    // Cover peaks at the midpoint, where the scenes switch: progress 0.25 and 0.75 both give 0.5,
    // which rounds to alpha 128.
    const float cover = p < 0.5f ? p * 2 : (1 - p) * 2;
    const Size win = getContentSize();
    queue.addSolidQuad(
        parentWorld, {0, 0, win.width, win.height},
        Color4B(color_, static_cast<std::uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255.0f + 0.5f)));
}

}  // namespace engine
