#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Types.h"

namespace engine {

class Action;
class RenderQueue;
class Scene;

// What a node's draw hook receives besides its transform: the cascaded opacity and colour.
struct DrawState {
    std::uint8_t opacity = 255;  // own opacity × the parents' cascaded opacity / 255
    Color3B color{};             // own colour × the parents' cascaded colour / 255
    Color4B color4() const { return {color, opacity}; }
};

// The element of the scene tree. A node owns (retains) its children; it is reference counted
// (see Ref) and usually made with create(), which returns it autoreleased.
//
// Geometry: `position` is where the anchor point lies in the parent's space. The anchor point
// is a fraction of the content size ((0, 0) bottom left, (0.5, 0.5) centre); scale and rotation
// (degrees, clockwise positive) turn around it. A node that ignores the anchor point for its
// position (layers and scenes) puts its bottom left corner at `position` and still scales and
// rotates around the anchor point.
//
// Life: when a node joins a running tree it gets onEnter (then its children), and once the
// scene's transition is over onEnterTransitionDidFinish (node first, then children). Leaving:
// onExitTransitionDidStart, then onExit (children first). A node outside a running tree is
// paused: its actions, timers and listeners wait until it enters again.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init() { return true; }

    // ----- geometry
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * size_.width, anchor_.y * size_.height};
    }
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(Size s) { size_ = s; }
    Size getContentSize() const { return size_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // The x scale; with different scales per axis ask for each.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degreesClockwise) { rotation_ = degreesClockwise; }
    float getRotation() const { return rotation_; }

    // ----- look
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    // Cascading is on by default: a node's opacity and colour multiply into its children's
    // (the flag of the parent decides).
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // What the node is drawn with after the cascade from its parents.
    std::uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // ----- identity
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // ----- tree
    // Children are kept sorted by local z-order, ties in the order they were added.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, std::string name);
    // With cleanup the removed nodes also lose their actions and timers (they stay usable).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    // A direct child with this name, or null.
    Node* getChildByName(std::string_view name) const;
    // The first node with this name below this one, depth first in child order, or null.
    Node* findChildByName(std::string_view name) const;
    template <class T>
    T* getChildByName(std::string_view name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    template <class T>
    T* findChildByName(std::string_view name) const {
        return dynamic_cast<T*>(findChildByName(name));
    }
    // The scene this node belongs to, or null.
    Scene* getScene() const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }

    // ----- space conversion
    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The same, with local points measured from the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    // The content rectangle in the parent's space (axis aligned around any rotation).
    Rect getBoundingBox() const;

    // ----- life cycle hooks; overrides must call the base
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the actions and timers of this node and all below it.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Between onEnterTransitionDidFinish and the next exit hook.
    bool isTransitionFinished() const { return transitionFinished_; }

    // ----- actions
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ----- updates and timers (see Scheduler for the timing rules)
    // Calls update(dt) every frame; lower priorities run first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Every frame (interval 0), or every `interval` seconds.
    void schedule(Scheduler::Callback callback, const std::string& key);
    void schedule(Scheduler::Callback callback, float interval, const std::string& key);
    void schedule(Scheduler::Callback callback, float interval, unsigned repeats, float delay,
                  const std::string& key);
    void scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Pauses this node's own actions, timers and touch/key listeners (not its children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // ----- drawing
    // Called during the tree visit with the node's world transform (node space → design
    // area) and its cascaded opacity and colour. Plain nodes draw nothing.
    virtual void draw(RenderQueue& queue, const Transform& world, const DrawState& state);
    // Visits this node and its subtree: children with negative z first, then this node, then
    // the rest. Invisible nodes are skipped with their subtree.
    virtual void visit(RenderQueue& queue, const Transform& parentWorld,
                       const DrawState& parentState);
    // This node's draw state from what its parent hands down.
    DrawState cascade(const DrawState& inherited) const;
    // What this node hands down: its own state, or neutral values where cascading is off.
    DrawState inheritedByChildren(const DrawState& own) const;

    // Increments whenever children are added, removed or reordered anywhere (the event
    // dispatcher uses it to know when drawing order must be recomputed).
    static std::uint64_t treeGeneration() { return treeGeneration_; }

protected:
    Node();
    ~Node() override;

    void sortChildren() const;
    // Visits the children with negative z (or the others); `state` is this node's own draw
    // state, the children get what it hands down (see inheritedByChildren).
    void visitChildren(RenderQueue& queue, const Transform& world, const DrawState& state,
                       bool negative);

private:
    void insertChild(Node* child, int z);
    void detachChild(std::size_t index, bool cleanup);
    void setRunningPaused(bool paused);

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    bool transitionFinished_ = false;
    bool paused_ = false;
    // Whether the scheduler may hold an update or timer of this node. Most nodes never
    // schedule anything, and telling the scheduler about every one that enters, leaves or
    // goes away (a table entry made and dropped each time) costs more than the node.
    bool inScheduler_ = false;
    int tag_ = kInvalidTag;
    int localZ_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    std::string name_;
    Node* parent_ = nullptr;               // not retained: the parent owns us
    mutable std::vector<Node*> children_;  // each retained
    mutable bool childrenDirty_ = false;

    static std::uint64_t nextArrival_;
    static std::uint64_t treeGeneration_;
};

}  // namespace engine
