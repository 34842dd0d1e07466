#pragma once

#include <functional>
#include <string>

#include "engine/content/Panel.h"

namespace engine {

class ScrollView;

// Told whenever a scroll view's content moves (drag, offset set, animation step).
class ScrollViewDelegate {
public:
    virtual void scrollViewDidScroll(ScrollView* view) = 0;

protected:
    ~ScrollViewDelegate() = default;
};

// A window (its content size, the view size) onto a larger inner container that a drag
// moves. The view clips its content to the window and takes no touches outside it.
//
// The offset is the inner container's position in the view: (0, 0) puts the container's
// bottom-left corner on the view's; a vertical view showing the top of a taller
// container has offset y = view height − container height (the lowest offset). Drags keep
// the offset between that lowest offset and 0; offsets set by code are taken as given.
// Nodes added to the view go into the inner container.
class ScrollView : public Panel {
public:
    enum class Direction { Vertical, Horizontal, Both };
    using ScrollCallback = std::function<void(ScrollView* view)>;
    // A drag starts once the finger has moved this far (design units) from where it went
    // down; until then touches stay with the widget under the finger.
    static constexpr float kDragThreshold = 10.0f;

    static ScrollView* create(Size viewSize = {});

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setViewSize(Size size) { setContentSize(size); }
    Size getViewSize() const { return getContentSize(); }
    // The container is never smaller than the view; resizing it keeps its top edge where
    // it was (a list that grows stays at the item it showed at the top).
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    Panel* getInnerContainer() const { return inner_.get(); }

    void setContentOffset(Vec2 offset, bool animated = false);
    // Moves to the offset over `duration` seconds (eased out), telling the listeners at
    // every step.
    void setContentOffsetInDuration(Vec2 offset, float duration);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return {0, 0}; }
    bool isScrollAnimating() const { return animating_; }

    // 0 shows the top of the container, 100 its bottom.
    void jumpToPercentVertical(float percent);
    // 0 shows the left end, 100 the right end.
    void jumpToPercentHorizontal(float percent);
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }

    void setScrollCallback(ScrollCallback callback) { scrollCallback_ = std::move(callback); }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // True while a finger drags the content.
    bool isDragging() const { return dragging_; }
    // How widgets inside the view (and other touch handlers that sit on it, such as game
    // buttons) hand their touches to it so that a drag starting on them still scrolls.
    void interceptTouch(TouchPhase phase, const Touch& touch);

    using Node::addChild;
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, std::string name) override;
    void removeAllChildren(bool cleanup = true) override;

    void update(float dt) override;

protected:
    ScrollView();
    ~ScrollView() override;
    bool initWithViewSize(Size viewSize);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    // Moves the container and tells the listeners.
    void moveContainer(Vec2 offset);

private:
    void beginTracking(const Touch& touch);
    void trackMove(const Touch& touch);
    Vec2 clampOffset(Vec2 offset) const;

    RefPtr<Panel> inner_;
    Direction direction_ = Direction::Vertical;
    ScrollCallback scrollCallback_;
    ScrollViewDelegate* delegate_ = nullptr;
    int trackedTouch_ = -1;
    Vec2 touchStart_;
    bool dragging_ = false;
    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animDuration_ = 0, animElapsed_ = 0;
};

}  // namespace engine
