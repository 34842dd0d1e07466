/*
 * Implements the scene tree: parents retain their children, pass enter and exit events down,
 * combine transforms and colours, and draw in z-order. Adding a child to a running node makes it
 * enter at once, and removing it runs the exit hooks before the link is cut. Actions and timers
 * are held by the director's shared managers, keyed by node, and are paused whenever the node is
 * outside a running tree. Sorting is lazy: changes mark the child list dirty, and the next ordered
 * read or visit sorts it.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Scene.h"

namespace engine {

// Shared by all nodes and never reset, so a child that is removed and added again goes behind its
// siblings of equal z.
std::uint64_t Node::nextArrival_ = 0;
std::uint64_t Node::treeGeneration_ = 0;

namespace {
Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
ActionManager& actions() {
    return *Director::getInstance()->getActionManager();
}
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

Node::Node() = default;

// Children may outlive this node if something else retains them, so their parent pointer is
// cleared before the release. The scheduler is told only if the node ever used it.
Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    Director* director = Director::getInstance();
    if (inScheduler_) {
        director->getScheduler()->unscheduleAllForTarget(this);
    }
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

// ----- look

std::uint8_t Node::getDisplayedOpacity() const {
    unsigned value = opacity_;
    // Climbs until a parent has cascading off; that parent's own opacity is not counted. Each step
    // rounds down: own 200 under a parent of 128 gives 200 * 128 / 255 = 100, and a grandparent of
    // 128 then gives 50.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) {
        value = value * p->opacity_ / 255;
    }
    return static_cast<std::uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b)};
}

// Needs only the state handed down, so a visit costs one multiplication per value instead of a
// climb to the root. An inherited 255 leaves a value unchanged.
DrawState Node::cascade(const DrawState& inherited) const {
    DrawState s;
    s.opacity = static_cast<std::uint8_t>(opacity_ * inherited.opacity / 255);
    s.color = {static_cast<std::uint8_t>(color_.r * inherited.color.r / 255),
               static_cast<std::uint8_t>(color_.g * inherited.color.g / 255),
               static_cast<std::uint8_t>(color_.b * inherited.color.b / 255)};
    return s;
}

DrawState Node::inheritedByChildren(const DrawState& own) const {
    DrawState s;
    s.opacity = cascadeOpacity_ ? own.opacity : 255;
    s.color = cascadeColor_ ? own.color : Color3B::white();
    return s;
}

// ----- tree

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZ_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) {
        // Set before insertion, so the child's onEnter already sees the tag. It is also set when
        // insertChild then refuses the child.
        child->tag_ = tag;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, std::string name) {
    if (child) {
        child->name_ = std::move(name);
    }
    insertChild(child, localZOrder);
}

// To move a node, remove it from its old parent first, since a child that already has one is
// ignored. The links and z-order are complete before onEnter runs, so the hook can use its parent
// and siblings.
void Node::insertChild(Node* child, int z) {
    if (!child || child == this || child->parent_) {
        return;  // a node has one parent; adding it twice is a no-op
    }
    child->retain();
    child->parent_ = this;
    child->localZ_ = z;
    child->orderOfArrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    ++treeGeneration_;
    if (running_) {
        child->onEnter();
        // The child's onEnter may have removed it again, so the second hook runs only if it is
        // still ours. While a transition is in progress, the child gets this hook later through
        // the parent's own.
        if (transitionFinished_ && child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

// The exit hooks and cleanup run while the child is still linked, so they can reach the parent and
// the scene.
void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Find it again: the exit hooks may have changed the list.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
    }
    child->parent_ = nullptr;
    ++treeGeneration_;
    // Comes last because this may drop the final reference and destroy the child.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // Tests the list afresh on each pass because exit hooks may change it; a child added by such a
    // hook is removed too.
    while (!children_.empty()) {
        detachChild(children_.size() - 1, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::sortChildren() const {
    if (!childrenDirty_) {
        return;
    }
    // std::sort does not keep equal elements in order, so the arrival number settles ties.
    // Children given as (z, arrival) (0, 5), (0, 3), (-1, 9) end up as (-1, 9), (0, 3), (0, 5).
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_
                                        : a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

// When several children share a tag, the lowest in z-order wins. Untagged nodes hold kInvalidTag,
// so asking for that value returns the first untagged child.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::findChildByName(std::string_view name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) {
            return child;
        }
        if (Node* found = child->findChildByName(name)) {
            return found;
        }
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) {
        n = n->parent_;
    }
    // The topmost node need not be a scene; in a detached subtree the cast gives null.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) {
        return;
    }
    // The arrival number stays, so among siblings of equal z the node still ranks by when it was
    // added. The parent sorts later, not here.
    localZ_ = z;
    if (parent_) {
        parent_->childrenDirty_ = true;
        ++treeGeneration_;
    }
}

// ----- space conversion

Transform Node::getNodeToParentTransform() const {
    // The rightmost factor acts first: move the anchor to the origin, scale, rotate, then move to
    // the position. With size 100 x 50, anchor (0.5, 0.5), position (10, 10) and scale 2, the
    // corner (0, 0) goes to (-50, -25), then (-100, -50), then (-90, -40). Ignoring the anchor
    // makes the origin (60, 35), so the corner lands at (-40, -15); at scale 1 it would be exactly
    // (10, 10).
    const Vec2 ap = getAnchorPointInPoints();
    Vec2 origin = position_;
    if (ignoreAnchor_) {
        origin += Vec2(ap.x, ap.y);
    }
    Transform t = Transform::translation(origin.x, origin.y);
    if (rotation_ != 0) {
        t = t * Transform::rotation(rotation_);
    }
    if (scaleX_ != 1 || scaleY_ != 1) {
        t = t * Transform::scaling(scaleX_, scaleY_);
    }
    if (ap.x != 0 || ap.y != 0) {
        t = t * Transform::translation(-ap.x, -ap.y);
    }
    return t;
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // Each ancestor multiplies from the left because its transform applies after those of the
        // nodes below it. Nothing is cached, so the cost grows with depth.
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect({0, 0, size_.width, size_.height});
}

// ----- life cycle

void Node::setRunningPaused(bool paused) {
    if (paused) {
        if (inScheduler_) {
            scheduler().pauseTarget(this);
        }
        actions().pauseTarget(this);
    } else {
        if (inScheduler_) {
            scheduler().resumeTarget(this);
        }
        actions().resumeTarget(this);
    }
}

// The node is marked running before its children enter, so a child added from a hook enters
// through insertChild. The running_ test below then keeps it from entering twice.
void Node::onEnter() {
    running_ = true;
    if (!paused_) {
        setRunningPaused(false);
    }
    // Copy: a hook may add or remove siblings.
    const std::vector<Node*> kids = getChildren();
    for (Node* child : kids) {
        if (!child->running_ && child->parent_ == this) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    const std::vector<Node*> kids = getChildren();
    for (Node* child : kids) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    transitionFinished_ = false;
    const std::vector<Node*> kids = getChildren();
    for (Node* child : kids) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    }
}

// Children leave first, while this node still counts as running. The parent test skips those that
// a hook has moved away in the meantime.
void Node::onExit() {
    const std::vector<Node*> kids = getChildren();
    for (Node* child : kids) {
        if (child->running_ && child->parent_ == this) {
            child->onExit();
        }
    }
    setRunningPaused(true);
    running_ = false;
    transitionFinished_ = false;
}

// Works on the whole subtree but leaves the tree links alone. Overrides must not add or remove
// siblings, as the loop walks the live list.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : getChildren()) {
        child->cleanup();
    }
}

// ----- actions

Action* Node::runAction(Action* action) {
    if (action) {
        // An action started before the node enters the tree is added paused; onEnter resumes it
        // unless pause() was called.
        actions().addAction(action, this, paused_ || !running_);
    }
    return action;
}

void Node::stopAction(Action* action) {
    actions().removeAction(action);
}
void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}
void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    actions().removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

// ----- updates and timers

void Node::scheduleUpdate(int priority) {
    inScheduler_ = true;
    scheduler().scheduleUpdate(this, priority, [this](float dt) { update(dt); });
    // Scheduling outside a running tree must not start ticking yet, so the target is paused again
    // after each new entry.
    if (paused_ || !running_) {
        scheduler().pauseTarget(this);
    }
}

void Node::unscheduleUpdate() {
    // inScheduler_ stays set because keyed timers may remain; only unscheduleAllCallbacks clears
    // it.
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(Scheduler::Callback callback, const std::string& key) {
    schedule(std::move(callback), 0, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(Scheduler::Callback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(Scheduler::Callback callback, float interval, unsigned repeats, float delay,
                    const std::string& key) {
    inScheduler_ = true;
    scheduler().schedule(this, key, std::move(callback), interval, repeats, delay);
    if (paused_ || !running_) {
        scheduler().pauseTarget(this);
    }
}

void Node::scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key) {
    // The wait is passed as the interval, with one repeat and no extra delay. A negative wait
    // becomes 0.
    schedule(std::move(callback), std::max(0.0f, delay), 1, 0, key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (inScheduler_) {
        scheduler().unscheduleAllForTarget(this);
        inScheduler_ = false;
    }
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(this, key);
}

void Node::pause() {
    paused_ = true;
    setRunningPaused(true);
}

// Before the node has entered, this only clears the flag, and onEnter does the actual resuming.
void Node::resume() {
    paused_ = false;
    if (running_) {
        setRunningPaused(false);
    }
}

// ----- drawing

void Node::draw(RenderQueue&, const Transform&, const DrawState&) {}

void Node::visitChildren(RenderQueue& queue, const Transform& world, const DrawState& state,
                         bool negative) {
    const DrawState inherited = inheritedByChildren(state);
    // Walks the live list without sorting, so visit must sort first, and a draw hook must not add
    // or remove children of a node being visited.
    for (Node* child : children_) {
        if ((child->localZ_ < 0) == negative) {
            child->visit(queue, world, inherited);
        }
    }
}

// Draws back to front: with children at z -2, 0 and 3, the order is -2, this node, 0, 3. A child
// at z 0 therefore covers its parent.
void Node::visit(RenderQueue& queue, const Transform& parentWorld, const DrawState& parentState) {
    if (!visible_) {
        return;
    }
    sortChildren();
    const Transform world = parentWorld * getNodeToParentTransform();
    const DrawState state = cascade(parentState);
    visitChildren(queue, world, state, true);
    draw(queue, world, state);
    visitChildren(queue, world, state, false);
}

}  // namespace engine
