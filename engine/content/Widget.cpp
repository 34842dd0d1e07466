/*
 * Turns the touches one listener hears into press state, touch events and clicks, and shares each
 * touch with the nearest scroll view. A touch runs from onTouchBegan through onTouchMoved to
 * onTouchEnded or onTouchCancelled. The flags touchDown_, highlighted_ and pressCancelled_ carry
 * the press between these calls, while forwardedTo_ and forwardedTouch_ remember who else was
 * given the touch. After a cancelled press the later phases still reach the view, but the
 * callbacks hear nothing more of it.
 */
#include "engine/content/Widget.h"

#include "engine/content/ClippingNode.h"
#include "engine/content/ScrollView.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace engine {

namespace {
EventDispatcher& dispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}
}  // namespace

Widget::Widget() = default;

Widget::~Widget() = default;

Widget* Widget::create() {
    auto* widget = new Widget();
    widget->init();
    widget->autorelease();
    return widget;
}

void Widget::setTouchEnabled(bool on) {
    if (on == touchEnabled_) {
        return;
    }
    touchEnabled_ = on;
    if (!on) {
        dispatcher().removeEventListener(listener_);
        listener_ = nullptr;
        if (highlighted_) {
            highlighted_ = false;
            onPressStateChanged();
        }
        return;
    }
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallow_);
    // The handlers capture a plain pointer: a counted one would form a cycle, since the widget
    // already owns the listener.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::setEnabled(bool on) {
    enabled_ = on;
    if (!on) {
        highlighted_ = false;
    }
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    // With touch off there is no listener; swallow_ is applied when setTouchEnabled makes one.
    if (listener_) {
        listener_->setSwallowTouches(on);
    }
}

bool Widget::isShownInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Widget::hitTest(Vec2 world) const {
    Size size = getContentSize();
    Vec2 local = convertToNodeSpace(world);
    if (!Rect(0, 0, size.width, size.height).containsPoint(local)) {
        return false;
    }
    return ClippingNode::isVisibleThroughClipping(this, world);
}

ScrollView* Widget::enclosingScrollView() const {
    for (Node* p = getParent(); p; p = p->getParent()) {
        if (auto* view = dynamic_cast<ScrollView*>(p)) {
            // The nearest view decides: if its touch is off the search ends, even when an outer
            // view could scroll.
            return view->isTouchEnabled() ? view : nullptr;
        }
    }
    return nullptr;
}

void Widget::sendTouchEvent(TouchEventType type) {
    if (touchCallback_) {
        auto callback = touchCallback_;  // it may replace itself
        callback(this, type);
    }
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || !touchEnabled_ || !isShownInTree() || !acceptsTouchAt(touch->getLocation())) {
        return false;
    }
    // The callbacks below may drop the last owner, and members are still used after them.
    RefPtr<Widget> keep(this);
    highlighted_ = true;
    pressCancelled_ = false;
    touchDown_ = true;
    onPressStateChanged();
    sendTouchEvent(TouchEventType::Began);
    if (ScrollView* view = enclosingScrollView()) {
        forwardedTo_ = view;
        forwardedTouch_ = touch->getId();
        view->interceptTouch(TouchPhase::Began, *touch);
    }
    return true;
}

void Widget::forward(TouchPhase phase, const Touch& touch) {
    if (!forwardedTo_ || forwardedTouch_ != touch.getId()) {
        return;
    }
    RefPtr<ScrollView> view = forwardedTo_;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // Cleared before the call, so that an onExit it sets off cannot send the view a second
        // end; the local reference keeps the view alive meanwhile.
        forwardedTo_ = nullptr;
        forwardedTouch_ = -1;
    }
    view->interceptTouch(phase, touch);
}

void Widget::onExit() {
    if (forwardedTo_) {
        forward(TouchPhase::Cancelled, Touch(forwardedTouch_, {}));
    }
    Node::onExit();
}

void Widget::cancelPress() {
    // A finger slid off the widget still holds the press: sliding back and lifting would
    // click, so the press is cancelled whether or not it shows right now.
    if (!touchDown_ || pressCancelled_) {
        return;
    }
    RefPtr<Widget> keep(this);
    // Set before the callbacks, so a nested cancelPress returns at once and Canceled is sent once.
    pressCancelled_ = true;
    if (highlighted_) {
        highlighted_ = false;
        onPressStateChanged();
    }
    sendTouchEvent(TouchEventType::Canceled);
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    if (forwardedTo_) {
        forward(TouchPhase::Moved, *touch);
        // Checked again because hearing the move may have ended the hand-over.
        if (forwardedTo_ && forwardedTo_->isDragging() && !pressCancelled_) {
            cancelPress();
            return;
        }
    }
    if (pressCancelled_) {
        return;
    }
    bool inside = hitTest(touch->getLocation());
    if (inside != highlighted_) {
        highlighted_ = inside;
        onPressStateChanged();
    }
    sendTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    // The view hears the end while touchDown_ is still set, so a cancelPress made from there still
    // prevents the click.
    forward(TouchPhase::Ended, *touch);
    touchDown_ = false;
    if (pressCancelled_) {
        return;
    }
    // Inside means the highlight left by the last move, not a new hit test. It is saved before the
    // flag is cleared, and a widget disabled by now sends Canceled.
    bool inside = highlighted_ && enabled_;
    highlighted_ = false;
    onPressStateChanged();
    if (inside) {
        sendTouchEvent(TouchEventType::Ended);
        onReleasedInside();
    } else {
        sendTouchEvent(TouchEventType::Canceled);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    forward(TouchPhase::Cancelled, *touch);
    touchDown_ = false;
    if (!pressCancelled_) {
        highlighted_ = false;
        onPressStateChanged();
        sendTouchEvent(TouchEventType::Canceled);
    }
}

void Widget::onReleasedInside() {
    if (clickCallback_) {
        auto callback = clickCallback_;
        callback(this);
    }
}

}  // namespace engine
