/*
 * Loads the heart's layout and timeline once and shows each state by moving that one timeline to a
 * frame, after making sure it still drives the layout's root.
 */
#include "game/ui/HeartNode.h"

#include "engine/content/LayoutLoader.h"
#include "engine/content/Timeline.h"

HeartNode* HeartNode::create() {
    auto* heart = new HeartNode();
    if (!heart->init()) {
        delete heart;
        return nullptr;
    }
    heart->autorelease();
    return heart;
}

bool HeartNode::init() {
    root_ = engine::loadLayout(kLayoutFile);
    addChild(root_);
    timeline_ = engine::loadTimeline(kLayoutFile);
    ensureTimelineRuns();
    return true;
}

void HeartNode::ensureTimelineRuns() {
    // The target tells whether the timeline is attached: anything but root_ means it must be run
    // on it again.
    if (timeline_->getTarget() != root_) {
        root_->runAction(timeline_.get());
    }
}

void HeartNode::showNormalState() {
    ensureTimelineRuns();
    timeline_->pauseAtFrame(kWholeFrame);
}

void HeartNode::showBreakState() {
    ensureTimelineRuns();
    timeline_->pauseAtFrame(kBrokenFrame);
}

void HeartNode::playBreakAnimation() {
    ensureTimelineRuns();
    timeline_->playFrom(kWholeFrame, false);
}
