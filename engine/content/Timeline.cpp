/*
 * Plays keyframe tracks on nodes in whole frames. startWithTarget binds each track to its node;
 * step turns seconds into frames and calls advance for each; apply writes the sampled values, and
 * reachEnd runs the callbacks. A play method may be called before the action starts: apply then
 * has no bindings to write to, and startWithTarget shows the chosen frame later.
 */
#include "engine/content/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/content/SpriteFrame.h"
#include "engine/core/RoundToByte.h"

namespace engine {

Timeline::~Timeline() = default;

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) {
    auto* timeline = new Timeline();
    timeline->data_ = std::move(data);
    if (timeline->data_) {
        timeline->speed_ = timeline->data_->speed;
        timeline->end_ = timeline->data_->duration;
    }
    timeline->autorelease();
    return timeline;
}

// The copy shares the keyframe data and takes over speed and tag, but no callbacks, range or
// playing state.
Action* Timeline::clone() const {
    Timeline* copy = create(data_);
    copy->speed_ = speed_;
    copy->tag_ = tag_;
    return copy;
}

bool Timeline::hasAnimation(const std::string& name) const {
    return data_ && data_->findAnimation(name) != nullptr;
}

void Timeline::setAnimationEndCallback(const std::string& name, std::function<void()> callback) {
    if (callback) {
        animationEnd_[name] = std::move(callback);
    } else {
        // An empty callback removes the entry, so reachEnd never calls an empty function.
        animationEnd_.erase(name);
    }
}

void Timeline::playFrom(int frame, bool loop) {
    start(frame, getDuration(), loop, {});
}

void Timeline::playRange(int startFrame, int endFrame, bool loop) {
    start(startFrame, endFrame, loop, {});
}

bool Timeline::playAnimation(const std::string& name, bool loop) {
    const TimelineAnimation* a = data_ ? data_->findAnimation(name) : nullptr;
    if (!a) {
        return false;
    }
    start(a->start, a->end, loop, name);
    return true;
}

void Timeline::pauseAtFrame(int frame) {
    current_ = std::max(0, frame);
    playing_ = false;
    pending_ = 0;
    apply();
}

// Negative starts become 0 and an end before the start becomes the start: 10 to 4 plays frame 10
// alone. Leftover time is dropped so that the first frame gets its full duration.
void Timeline::start(int startFrame, int endFrame, bool loop, std::string animation) {
    start_ = std::max(0, startFrame);
    end_ = std::max(start_, endFrame);
    current_ = start_;
    loop_ = loop;
    animation_ = std::move(animation);
    pending_ = 0;
    playing_ = true;
    apply();
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bind(target);
    apply();
}

void Timeline::stop() {
    // Lets go of the references that kept the nodes alive.
    bindings_.clear();
    Action::stop();
}

void Timeline::step(float dt) {
    if (!playing_) {
        return;
    }
    // At half speed a step of 0.05 s adds 1.5 frames: one is shown and 0.5 waits for the next
    // step.
    pending_ += double(dt) * 60.0 * double(speed_);
    // The epsilon lets 60 steps of 1/60 s make exactly 60 frames despite rounding.
    while (playing_ && pending_ >= 1.0 - 1e-6) {
        // Subtracted before advance, because a callback in there may start another range and reset
        // the count to 0.
        pending_ -= 1.0;
        advance();
    }
}

// A loop over 0 to 2 shows 0, 1, 2, 0: the end is reported on arriving at 2, and the return to 0
// takes a frame step of its own.
void Timeline::advance() {
    if (current_ < end_) {
        ++current_;
        apply();
        if (current_ == end_) {
            reachEnd();
        }
        return;
    }
    if (loop_) {
        current_ = start_;
        apply();
        // A one-frame loop never takes the counting branch above, so its end is reported here.
        if (start_ == end_) {
            reachEnd();
        }
    } else {
        reachEnd();  // a one-frame range ends on its first step
    }
}

void Timeline::reachEnd() {
    if (!loop_) {
        // Cleared before the callbacks run; afterwards it would stop whatever they had started.
        playing_ = false;
    }
    // Copies: a callback may replace itself or start another animation.
    std::string animation = animation_;
    if (auto lastFrame = lastFrame_) {
        lastFrame();
    }
    if (!animation.empty()) {
        if (auto it = animationEnd_.find(animation); it != animationEnd_.end()) {
            auto callback = it->second;
            callback();
        }
    }
}

Node* resolveNodePath(Node* root, const NodePath& path) {
    Node* node = root;
    for (const auto& [name, occurrence] : path) {
        if (!node) {
            return nullptr;
        }
        Node* found = nullptr;
        int seen = 0;
        for (Node* child : node->getChildren()) {
            // Occurrences count from 0 among children of the same name, so ("arm", 1) is the
            // second "arm". `seen` grows only when the name matches.
            if (child->getName() == name && seen++ == occurrence) {
                found = child;
                break;
            }
        }
        node = found;
    }
    // An empty path leads to the root itself.
    return node;
}

void Timeline::bind(Node* root) {
    bindings_.clear();
    if (!data_ || !root) {
        return;
    }
    bindings_.reserve(data_->tracks.size());
    for (const TimelineTrack& track : data_->tracks) {
        if (Node* node = resolveNodePath(root, track.target)) {
            Binding& binding = bindings_.emplace_back();
            // Points into data_, which the timeline holds for its whole life.
            binding.track = &track;
            binding.node = node;
        }
    }
}

void Timeline::apply() {
    float frame = float(current_);
    for (Binding& b : bindings_) {
        const TrackSample s = sampleTrack(*b.track, frame, b.nextKey);
        Node& n = *b.node;
        switch (b.track->property) {
            case TimelineProperty::Position:
                n.setPosition(s.value[0], s.value[1]);
                break;
            case TimelineProperty::Scale:
                n.setScale(s.value[0], s.value[1]);
                break;
            case TimelineProperty::Rotation:
                n.setRotation(s.value[0]);
                break;
            case TimelineProperty::Opacity:
                n.setOpacity(roundToByte(s.value[0]));
                break;
            case TimelineProperty::Visible:
                n.setVisible(s.value[0] > 0.5f);
                break;
            case TimelineProperty::Colour:
                n.setColor(
                    {roundToByte(s.value[0]), roundToByte(s.value[1]), roundToByte(s.value[2])});
                break;
            case TimelineProperty::Frame:
                // Compares addresses, not text: while the same key is in force the node is left
                // alone, and a new key shows its frame even under an equal name.
                if (s.frameName && s.frameName != b.shownFrame) {
                    if (auto* display = dynamic_cast<FrameDisplay*>(&n)) {
                        display->displayFrame(*s.frameName);
                    }
                    b.shownFrame = s.frameName;
                }
                break;
        }
    }
}

}  // namespace engine
