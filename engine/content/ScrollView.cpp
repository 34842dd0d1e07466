/*
 * Shows a large inner panel through a clipped window and scrolls by moving that panel. Nodes added
 * to the view are passed on to the inner panel. Touches arrive through the view's own touch
 * callbacks or through interceptTouch, and both feed the same tracking state, so one finger at a
 * time drags the content. Drags, offsets set by code and animation steps all end in moveContainer,
 * which tells the listeners; resizing the inner panel sets its position directly and tells nobody.
 */
#include "engine/content/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScrollView::ScrollView() {
    setClippingEnabled(true);
}

ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create(Size viewSize) {
    auto* view = new ScrollView();
    view->initWithViewSize(viewSize);
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(Size viewSize) {
    init();
    inner_ = Panel::create();
    inner_->setAnchorPoint({0, 0});
    // Node's version is named outright because the view's own addChild would try to put the inner
    // panel into itself.
    Node::addChild(inner_.get(), 0);
    // The view size comes first: setInnerContainerSize raises the container to at least this size
    // and clamps the offset against it.
    setContentSize(viewSize);
    setInnerContainerSize(viewSize);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setInnerContainerSize(Size size) {
    Size view = getContentSize();
    Size old = inner_->getContentSize();
    size.width = std::max(size.width, view.width);
    size.height = std::max(size.height, view.height);
    inner_->setContentSize(size);
    // Keep the top edge where it was, as a list growing downwards expects.
    Vec2 offset = getContentOffset();
    // With a view 100 high at offset 0, growing the container from 100 to 300 gives offset -200,
    // so the top edge stays at 100. Shrinking can push the result out of range, which is why it is
    // clamped.
    offset.y -= size.height - old.height;
    inner_->setPosition(clampOffset(offset));
}

Size ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

Vec2 ScrollView::getContentOffset() const {
    return inner_->getPosition();
}

Vec2 ScrollView::minContainerOffset() const {
    Size view = getContentSize();
    Size inner = inner_->getContentSize();
    // A container smaller than the view gives 0 rather than a positive offset, which also keeps
    // the lower bound of clampOffset from passing its upper bound of 0.
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampOffset(Vec2 offset) const {
    Vec2 low = minContainerOffset();
    return {std::clamp(offset.x, low.x, 0.0f), std::clamp(offset.y, low.y, 0.0f)};
}

void ScrollView::moveContainer(Vec2 offset) {
    inner_->setPosition(offset);
    // A listener may release the view, so this reference keeps it alive until both have been told.
    RefPtr<ScrollView> keep(this);
    if (scrollCallback_) {
        // The copy lets the callback replace scrollCallback_ while it is running.
        auto callback = scrollCallback_;
        callback(this);
    }
    if (delegate_) {
        delegate_->scrollViewDidScroll(this);
    }
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, 0.15f);
        return;
    }
    // Only the flag is cleared here; the next update sees it and unschedules itself.
    animating_ = false;
    moveContainer(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration) {
    // A duration of zero must not reach update, which divides by it.
    if (duration <= 0) {
        setContentOffset(offset, false);
        return;
    }
    animFrom_ = getContentOffset();
    animTo_ = offset;
    animDuration_ = duration;
    animElapsed_ = 0;
    animating_ = true;
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    if (!animating_) {
        unscheduleUpdate();
        return;
    }
    animElapsed_ += dt;
    float t = std::min(1.0f, animElapsed_ / animDuration_);
    // Eases out: halfway through the time (t = 0.5) the content has covered 0.75 of the way.
    float eased = 1.0f - (1.0f - t) * (1.0f - t);
    if (t >= 1.0f) {
        // The animation is closed before the listeners run, so one that starts a new animation
        // from its callback does not have it cancelled here.
        animating_ = false;
        unscheduleUpdate();
    }
    moveContainer(animFrom_ + (animTo_ - animFrom_) * eased);
}

void ScrollView::jumpToPercentVertical(float percent) {
    Vec2 offset = getContentOffset();
    float low = minContainerOffset().y;
    // With a lowest offset of -300, 0 percent gives -300, 25 gives -225 and 100 gives 0.
    offset.y = low - low * std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    setContentOffset(offset, false);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    Vec2 offset = getContentOffset();
    offset.x = minContainerOffset().x * std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    setContentOffset(offset, false);
}

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, std::string name) {
    inner_->addChild(child, localZOrder, std::move(name));
}

void ScrollView::removeAllChildren(bool cleanup) {
    inner_->removeAllChildren(cleanup);
}

// The latest finger takes over, since a single id is kept, and a running animation stops under it.
void ScrollView::beginTracking(const Touch& touch) {
    trackedTouch_ = touch.getId();
    touchStart_ = touch.getLocation();
    dragging_ = false;
    animating_ = false;
}

void ScrollView::trackMove(const Touch& touch) {
    Vec2 moved = touch.getLocation() - touchStart_;
    float along = direction_ == Direction::Vertical     ? std::fabs(moved.y)
                  : direction_ == Direction::Horizontal ? std::fabs(moved.x)
                                                        : moved.length();
    if (!dragging_ && along < kDragThreshold) {
        return;
    }
    // The first step covers the whole way since the touch began, so the content does not lag
    // behind the finger by the threshold; later steps add only the newest movement.
    Vec2 delta = dragging_ ? touch.getDelta() : moved;
    dragging_ = true;
    if (direction_ == Direction::Vertical) {
        delta.x = 0;
    } else if (direction_ == Direction::Horizontal) {
        delta.y = 0;
    }
    // The drag follows the finger in the view's own space.
    Vec2 local =
        convertToNodeSpace(touch.getLocation()) - convertToNodeSpace(touch.getLocation() - delta);
    moveContainer(clampOffset(getContentOffset() + local));
}

void ScrollView::interceptTouch(TouchPhase phase, const Touch& touch) {
    if (!isTouchEnabled()) {
        return;
    }
    switch (phase) {
        case TouchPhase::Began:
            beginTracking(touch);
            break;
        case TouchPhase::Moved:
            if (trackedTouch_ == touch.getId()) {
                trackMove(touch);
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (trackedTouch_ == touch.getId()) {
                trackedTouch_ = -1;
                dragging_ = false;
            }
            break;
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // A widget inside the view that did not swallow the touch has already handed it over.
    // (Widgets always hand over the end of what they handed over, even when they leave the
    // tree mid-touch, so a tracked id is never stale.)
    if (trackedTouch_ == touch->getId() || !isEnabled() || !isShownInTree() ||
        !hitTest(touch->getLocation())) {
        return false;
    }
    beginTracking(*touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    interceptTouch(TouchPhase::Moved, *touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    interceptTouch(TouchPhase::Ended, *touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    interceptTouch(TouchPhase::Cancelled, *touch);
}

}  // namespace engine
