#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"
#include "engine/core/Node.h"

namespace engine {

class ScrollView;

// The base of the layout widgets (buttons, check boxes, panels, scroll views ...): a node
// that takes touches through the core's event system.
//
// A touch-enabled widget registers a one-by-one touch listener with its scene-graph
// priority (the widget drawn on top hears first) that swallows the touches it claims. It
// claims a touch that begins inside its content rectangle while it and all its ancestors
// are visible, it is enabled, and the point shows through every clipping ancestor (a button
// scrolled out of its list cannot be pressed). Releasing inside is a click.
//
// Inside a scroll view a widget passes its touches on to the view as well: once the view
// starts dragging, the widget lets go of its press (no click), so lists scroll whichever
// widget the finger started on.
class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    static Widget* create();

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const { return swallow_; }
    // True while a claimed touch is down on the widget.
    bool isHighlighted() const { return highlighted_; }
    // Lets go of the press of a finger still down, as a drag of the enclosing scroll view
    // does: lifting that finger clicks nothing.
    void cancelPress();

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // Whether a design-area point falls inside the widget's content rectangle and shows
    // through its clipping ancestors.
    bool hitTest(Vec2 world) const;
    // The widget and all its ancestors are visible.
    bool isShownInTree() const;

protected:
    Widget();
    ~Widget() override;

    // A widget leaving the tree mid-touch hands the end of that touch to its scroll view.
    void onExit() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A touch released inside: checks boxes toggle here. The base sends the click.
    virtual void onReleasedInside();
    // The look changes with the press and the enabled state.
    virtual void onPressStateChanged() {}
    // Touches may begin on this widget (scroll views refine it with their own rule).
    virtual bool acceptsTouchAt(Vec2 world) const { return hitTest(world); }

    void sendTouchEvent(TouchEventType type);
    ScrollView* enclosingScrollView() const;
    // Passes a phase of the current touch to the scroll view it was handed to (if any);
    // the end and cancel phases finish the hand-over.
    void forward(TouchPhase phase, const Touch& touch);

private:
    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<ScrollView> forwardedTo_;  // kept until the touch it got has ended
    int forwardedTouch_ = -1;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool swallow_ = true;
    bool highlighted_ = false;
    bool pressCancelled_ = false;
    // A finger that began on this widget is still down (on it or slid off it).
    bool touchDown_ = false;
};

}  // namespace engine
