#pragma once

#include "engine/core/Scene.h"

namespace engine {

// A scene that runs between two others for a fixed time and then hands over to the incoming
// scene (see Director for the hook order). Subclasses decide how the two scenes are drawn.
class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;

    void onEnter() override;
    void update(float dt) override;

protected:
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* incoming);

private:
    friend class Director;
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool done_ = false;
    bool cleanupOut_ = true;
};

// The outgoing scene fades to a colour during the first half, the incoming one fades in from
// it during the second half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* incoming,
                                  Color3B color = Color3B::black());
    void visit(RenderQueue& queue, const Transform& parentWorld,
               const DrawState& parentState) override;

private:
    TransitionFade() = default;
    Color3B color_;
};

}  // namespace engine
