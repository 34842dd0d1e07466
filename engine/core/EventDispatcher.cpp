/*
 * Keeps the registered listeners and hands each touch or key to the matching ones in priority
 * order. A dispatch reports the input to the observer, builds a sorted list of live listeners and
 * calls their handlers until one stops the event. Scene-graph order comes from a cached draw order
 * that is rebuilt when the running scene, the node tree or the set of listening nodes changes.
 * Removal only marks a listener while handlers run; the outermost dispatch drops the marked ones
 * when it ends.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener can be registered once at a time; a second add is ignored and leaves its node and
    // priority as they were.
    if (!listener || !node || listener->registered_) {
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
    // The count per node tells when its first listener arrives and its last one leaves, so further
    // listeners on a known node do not force a new draw order.
    if (nodeListenerCount_[node]++ == 0) {
        drawOrderGeneration_ = ~0ull;  // a node the cached draw order does not know yet
    }
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_ || priority == 0) {
        return;
    }
    listener->registered_ = true;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) {
        return;
    }
    listener->registered_ = false;
    if (listener->node_) {
        if (--nodeListenerCount_[listener->node_] <= 0) {
            nodeListenerCount_.erase(listener->node_);
        }
        listener->node_ = nullptr;
    }
    // Comes last because the list may hold the final reference to the listener, which compact()
    // can then destroy.
    compact();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    if (nodeListenerCount_.count(node) == 0) {
        return;
    }
    nodeListenerCount_.erase(node);
    for (auto& l : listeners_) {
        if (l->node_ == node) {
            l->registered_ = false;
            l->node_ = nullptr;
        }
    }
    // The maps are keyed by raw node pointers, so a node that is going away must not stay behind
    // as a key.
    drawOrder_.erase(node);
    compact();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    nodeListenerCount_.clear();
    drawOrder_.clear();
    touches_.clear();
    compact();
}

// Counts the registered ones rather than the list size, since removed listeners stay in the list
// until a running dispatch ends.
std::size_t EventDispatcher::listenerCount() const {
    return std::count_if(listeners_.begin(), listeners_.end(),
                         [](const auto& l) { return l->registered_; });
}

void EventDispatcher::compact() {
    // Handlers can remove listeners or dispatch again, so dispatching_ is a depth, not a flag: the
    // list shrinks only when it is back at 0.
    if (dispatching_ == 0) {
        std::erase_if(listeners_, [](const auto& l) { return !l->registered_; });
    }
}

namespace {

// The draw order of the nodes that have listeners, without visiting the whole tree: a node's
// place in the visit (negative-z children, the node, the other children) is the list of its
// ancestors' keys from the scene down, and comparing two such lists compares the places.
class DrawPaths {
public:
    // The key list of `node`, false when it is not in `scene`.
    bool pathOf(const Node* node, const Scene* scene, std::vector<std::uint32_t>& path) {
        // Built from the node upwards and then reversed. Under a scene with one negative-z child,
        // that child has key 0, the scene itself has the list [1] and its next child starts with
        // 2, so comparing the lists gives child, scene, child.
        path.clear();
        path.push_back(negativeChildren(node));  // after its own negative-z children
        for (const Node* n = node; n != scene; n = n->getParent()) {
            const Node* parent = n->getParent();
            if (!parent) {
                return false;
            }
            path.push_back(keyOf(n, parent));
        }
        std::reverse(path.begin(), path.end());
        return true;
    }

private:
    // Children drawn before their parent: the leading ones with a negative z-order.
    static std::uint32_t negativeChildren(const Node* node) {
        const auto& kids = node->getChildren();
        std::uint32_t n = 0;
        // Relies on getChildren() holding the negative z-orders first; the count stops at the
        // first child that is not negative.
        while (n < kids.size() && kids[n]->getLocalZOrder() < 0) {
            ++n;
        }
        return n;
    }
    // Siblings are numbered once per parent, so a long list of siblings is walked once.
    std::uint32_t keyOf(const Node* child, const Node* parent) {
        if (known_.insert(parent).second) {
            const auto& kids = parent->getChildren();
            const std::uint32_t before = negativeChildren(parent);
            for (std::uint32_t i = 0; i < kids.size(); ++i) {
                // The number equal to `before` is left free for the parent itself, which pathOf()
                // puts at the end of the parent's own list.
                keys_[kids[i]] = i < before ? i : i + 1;
            }
        }
        return keys_.at(child);
    }

    std::unordered_set<const Node*> known_;
    std::unordered_map<const Node*, std::uint32_t> keys_;
};

}  // namespace

void EventDispatcher::refreshDrawOrder() {
    const Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == drawOrderScene_ && Node::treeGeneration() == drawOrderGeneration_) {
        return;
    }
    // Without a running scene the map stays empty, so isLive() turns down every listener bound to
    // a node while fixed-priority ones still hear events.
    drawOrder_.clear();
    if (scene) {
        DrawPaths paths;
        std::vector<std::pair<std::vector<std::uint32_t>, const Node*>> placed;
        placed.reserve(nodeListenerCount_.size());
        std::vector<std::uint32_t> path;
        // Nodes outside the running scene get no entry, which is how isLive() recognises them.
        for (const auto& [node, count] : nodeListenerCount_) {
            if (paths.pathOf(node, scene, path)) {
                placed.emplace_back(path, node);
            }
        }
        std::sort(placed.begin(), placed.end());
        std::uint64_t next = 0;
        for (const auto& [key, node] : placed) {
            drawOrder_[node] = next++;
        }
    }
    drawOrderScene_ = scene;
    drawOrderGeneration_ = Node::treeGeneration();
}

bool EventDispatcher::isLive(const EventListener& l) const {
    if (!l.registered_ || !l.enabled_) {
        return false;
    }
    if (!l.node_) {
        return true;
    }
    return l.node_->isRunning() && !l.node_->isPaused() && drawOrder_.count(l.node_) != 0;
}

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Kind kind) {
    // Must come before the filter and the sort: isLive() looks nodes up in drawOrder_, and the
    // comparison uses at(), which throws for a node without an entry.
    refreshDrawOrder();
    std::vector<RefPtr<EventListener>> out;
    for (const auto& l : listeners_) {
        if (l->kind_ == kind && isLive(*l)) {
            out.push_back(l);
        }
    }
    // Band: negative fixed, scene graph, positive fixed.
    auto band = [](const EventListener& l) { return l.node_ ? 1 : (l.fixedPriority_ < 0 ? 0 : 2); };
    std::sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
        const int ba = band(*a), bb = band(*b);
        if (ba != bb) {
            return ba < bb;
        }
        if (ba == 1) {
            const auto oa = drawOrder_.at(a->node_), ob = drawOrder_.at(b->node_);
            if (oa != ob) {
                return oa > ob;
            }
        } else if (a->fixedPriority_ != b->fixedPriority_) {
            return a->fixedPriority_ < b->fixedPriority_;
        }
        // The order of registration settles the remaining ties, so the result does not depend on
        // std::sort, which is not stable.
        return a->order_ < b->order_;
    });
    return out;
}

void EventDispatcher::deliverTouch(EventListenerTouchOneByOne& l, TouchPhase phase, Touch& touch,
                                   EventTouch& event, bool& stop) {
    event.setCurrentTarget(l.node_);
    // A handler may drop the last reference to its own node (a dialog closing itself).
    RefPtr<Node> keepNode(l.node_);
    const int id = touch.getId();
    if (phase == TouchPhase::Began) {
        const bool claimed = l.onTouchBegan && l.onTouchBegan(&touch, &event);
        // The handler may have removed its own listener, in which case no claim is recorded.
        if (claimed && l.registered_) {
            l.claimed_.insert(id);
        }
        // A touch that is not claimed goes on to the next listener even when this one swallows.
        stop = event.isStopped() || (claimed && l.swallow_);
        return;
    }
    if (!l.claimed_.count(id)) {
        return;
    }
    if (phase == TouchPhase::Moved) {
        if (l.onTouchMoved) {
            l.onTouchMoved(&touch, &event);
        }
    } else {
        // The claim is released before the handler runs, so hasClaimed() already answers false
        // inside it.
        l.claimed_.erase(id);
        auto& handler = phase == TouchPhase::Ended ? l.onTouchEnded : l.onTouchCancelled;
        if (handler) {
            handler(&touch, &event);
        }
    }
    stop = event.isStopped() || l.swallow_;
}

// Records the touch first and delivers it second, so positions and active touches stay up to date
// even while dispatching is off.
void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 designPoint) {
    if (observer_) {
        observer_({false, phase, touchId, designPoint, KeyCode::None, false});
    }
    if (phase == TouchPhase::Began) {
        touches_[touchId] = std::make_unique<Touch>(touchId, designPoint);
        // A claim left over from a touch whose end its listener never saw (it was paused)
        // must not capture the new touch.
        for (auto& l : listeners_) {
            if (l->kind_ == EventListener::Kind::TouchOneByOne) {
                static_cast<EventListenerTouchOneByOne&>(*l).claimed_.erase(touchId);
            }
        }
    }
    auto it = touches_.find(touchId);
    if (it == touches_.end()) {
        return;  // a move or end of a touch that never began
    }
    std::unique_ptr<Touch> keep;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // An ended touch leaves the map before its handlers run, so activeTouch() no longer finds
        // it, while `keep` holds the object until this call returns.
        keep = std::move(it->second);
        touches_.erase(it);
    }
    Touch& touch = keep ? *keep : *touches_[touchId];
    if (phase != TouchPhase::Began) {
        touch.moveTo(designPoint);
    }
    if (!enabled_) {
        return;
    }
    ++dispatching_;
    EventTouch event(phase);
    bool stop = false;
    // The list is built once and holds references: listeners added by a handler wait for the next
    // event, and removed ones stay alive but fail the registered_ test.
    for (auto& l : ordered(EventListener::Kind::TouchOneByOne)) {
        if (l->registered_) {
            deliverTouch(static_cast<EventListenerTouchOneByOne&>(*l), phase, touch, event, stop);
        }
        if (stop) {
            break;
        }
    }
    --dispatching_;
    compact();
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (observer_) {
        observer_({true, TouchPhase::Began, 0, {}, key, pressed});
    }
    if (!enabled_ || key == KeyCode::None) {
        return;
    }
    ++dispatching_;
    EventKeyboard event(key, pressed);
    for (auto& l : ordered(EventListener::Kind::Keyboard)) {
        auto& kl = static_cast<EventListenerKeyboard&>(*l);
        auto& handler = pressed ? kl.onKeyPressed : kl.onKeyReleased;
        // Checked at each turn, since an earlier handler of this same key may have removed the
        // listener.
        if (!l->registered_ || !handler) {
            continue;
        }
        event.setCurrentTarget(l->node_);
        // Holds the node through the call, because the handler may release it.
        RefPtr<Node> keepNode(l->node_);
        handler(key, &event);
        if (event.isStopped()) {
            break;
        }
    }
    --dispatching_;
    compact();
}

const Touch* EventDispatcher::activeTouch(int touchId) const {
    auto it = touches_.find(touchId);
    return it == touches_.end() ? nullptr : it->second.get();
}

}  // namespace engine
