#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) {
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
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

std::size_t EventDispatcher::listenerCount() const {
    return std::count_if(listeners_.begin(), listeners_.end(),
                         [](const auto& l) { return l->registered_; });
}

void EventDispatcher::compact() {
    if (dispatching_ == 0) {
        std::erase_if(listeners_, [](const auto& l) { return !l->registered_; });
    }
}

namespace {
void collectDrawOrder(const Node* node, const std::unordered_map<const Node*, int>& wanted,
                      std::unordered_map<const Node*, std::uint64_t>& out, std::uint64_t& next) {
    const auto& kids = node->getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) {
        collectDrawOrder(kids[i], wanted, out, next);
    }
    if (wanted.count(node)) {
        out[node] = next;
    }
    ++next;
    for (; i < kids.size(); ++i) {
        collectDrawOrder(kids[i], wanted, out, next);
    }
}
}  // namespace

void EventDispatcher::refreshDrawOrder() {
    const Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == drawOrderScene_ && Node::treeGeneration() == drawOrderGeneration_) {
        return;
    }
    drawOrder_.clear();
    std::uint64_t next = 0;
    if (scene) {
        collectDrawOrder(scene, nodeListenerCount_, drawOrder_, next);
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
        if (claimed && l.registered_) {
            l.claimed_.insert(id);
        }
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
        l.claimed_.erase(id);
        auto& handler = phase == TouchPhase::Ended ? l.onTouchEnded : l.onTouchCancelled;
        if (handler) {
            handler(&touch, &event);
        }
    }
    stop = event.isStopped() || l.swallow_;
}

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
        if (!l->registered_ || !handler) {
            continue;
        }
        event.setCurrentTarget(l->node_);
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
