#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/TimelineData.h"
#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

// The keyframe animation of a layout file, run as an action on the file's root node
// (node->runAction(timeline)). Tracks find their nodes by name below that root when the
// action starts; a track whose node is missing is skipped.
//
// Time: 60 frames per second times the speed. Playing shows its first frame at once; each
// later frame comes when another 1/60 s has passed. On reaching the last frame of what it
// plays, the timeline calls the last-frame callback and, when it plays a named animation,
// that animation's end callback; then it stops there (once) or goes on at the first frame
// with the next frame step (looping). Callbacks may start something else to play.
//
// The action never finishes by itself: it stays on its node, paused or playing, until the
// node stops it, so it can be played again at any time.
class Timeline : public Action {
public:
    static Timeline* create(std::shared_ptr<const TimelineData> data);

    // From `frame` to the last frame of the timeline.
    void playFrom(int frame, bool loop);
    void playRange(int startFrame, int endFrame, bool loop);
    // A named animation; an unknown name leaves the timeline as it was and answers false.
    bool playAnimation(const std::string& name, bool loop);
    // Shows `frame` and stops there.
    void pauseAtFrame(int frame);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }

    int getCurrentFrame() const { return current_; }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    // The last frame of the timeline.
    int getDuration() const { return data_ ? data_->duration : 0; }
    const std::string& getPlayingAnimation() const { return animation_; }
    bool hasAnimation(const std::string& name) const;
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }

    void setLastFrameCallback(std::function<void()> callback) { lastFrame_ = std::move(callback); }
    void setAnimationEndCallback(const std::string& name, std::function<void()> callback);
    void clearAnimationEndCallbacks() { animationEnd_.clear(); }

    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

protected:
    Timeline() = default;
    ~Timeline() override;

private:
    struct Binding {
        const TimelineTrack* track = nullptr;
        RefPtr<Node> node;
        const std::string* shownFrame = nullptr;
        std::size_t nextKey = 0;  // where the last key search stopped
    };

    void bind(Node* root);
    void start(int startFrame, int endFrame, bool loop, std::string animation);
    void advance();
    void reachEnd();
    void apply();

    std::shared_ptr<const TimelineData> data_;
    std::vector<Binding> bindings_;
    std::map<std::string, std::function<void()>> animationEnd_;
    std::function<void()> lastFrame_;
    std::string animation_;
    int start_ = 0;
    int end_ = 0;
    int current_ = 0;
    double pending_ = 0;  // frames of time not yet shown
    float speed_ = 1;
    bool loop_ = false;
    bool playing_ = false;
};

// The node a path of (name, occurrence) steps leads to below `root`, or null.
Node* resolveNodePath(Node* root, const NodePath& path);

}  // namespace engine
