#pragma once

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {
class Timeline;
}

// The single animated heart of the life-lost dialog: the layout "dialog/HeartNode.csb" with
// its own timeline, whole at frame 0 and broken at frame 60. The dialog shows one heart per
// life: whole ones, broken ones and the one that breaks now.
//
// A missing layout gives an empty heart whose states do nothing.
class HeartNode : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "dialog/HeartNode.csb";
    static constexpr int kWholeFrame = 0;
    static constexpr int kBrokenFrame = 60;

    static HeartNode* create();
    bool init() override;

    // Still, whole.
    void showNormalState();
    // Still, broken.
    void showBreakState();
    // The heart breaking, once, from the whole heart on.
    void playBreakAnimation();

    engine::Node* getRootNode() const { return root_; }
    engine::Timeline* getTimeline() const { return timeline_.get(); }

private:
    HeartNode() = default;
    // A clean-up removal stops the timeline; it is run again before use.
    void ensureTimelineRuns();

    engine::Node* root_ = nullptr;
    engine::RefPtr<engine::Timeline> timeline_;
};
