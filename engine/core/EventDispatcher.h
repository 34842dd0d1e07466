#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;
class Scene;

// Delivers touches and keys to listeners, in this order:
// 1. fixed-priority listeners with a negative priority, lowest first;
// 2. scene-graph listeners, the node drawn last (on top) first; several listeners of one node
//    in the order they were added;
// 3. fixed-priority listeners with a positive priority, lowest first.
// A handler may stop the event (Event::stopPropagation) so that later listeners do not see it.
// Listeners of nodes that are not in the running scene, or that are paused, are skipped, and
// so is every touch while a scene transition runs.
//
// Backends and the test harness feed input through dispatchTouch and dispatchKey, in design
// coordinates. Listeners may be added or removed from inside a handler; new ones hear the
// next event.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0 (that value stands for scene-graph priority).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    std::size_t listenerCount() const;

    // Turns all dispatching off and on (the Director turns it off during transitions).
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void dispatchTouch(TouchPhase phase, int touchId, Vec2 designPoint);
    void dispatchKey(KeyCode key, bool pressed);

    // One touch or key, as a backend queues it or a recording holds it.
    struct Input {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began;
        int touchId = 0;
        Vec2 point;
        KeyCode key = KeyCode::None;
        bool pressed = false;
    };
    void dispatch(const Input& in) {
        if (in.isKey) {
            dispatchKey(in.key, in.pressed);
        } else {
            dispatchTouch(in.phase, in.touchId, in.point);
        }
    }

    // Hears every touch and key fed in, before any listener (and also while dispatching is
    // off), so a recording of them can later be fed in again to the same effect. One
    // observer at a time; an empty function removes it.
    void setInputObserver(std::function<void(const Input&)> observer) {
        observer_ = std::move(observer);
    }
    // A touch that is down (began, not yet ended).
    const Touch* activeTouch(int touchId) const;

private:
    std::vector<RefPtr<EventListener>> ordered(EventListener::Kind kind);
    void refreshDrawOrder();
    bool isLive(const EventListener& listener) const;
    void deliverTouch(EventListenerTouchOneByOne& listener, TouchPhase phase, Touch& touch,
                      EventTouch& event, bool& stop);
    void compact();

    std::vector<RefPtr<EventListener>> listeners_;
    std::unordered_map<const Node*, int> nodeListenerCount_;
    std::unordered_map<const Node*, std::uint64_t> drawOrder_;
    std::uint64_t drawOrderGeneration_ = ~0ull;
    const Scene* drawOrderScene_ = nullptr;
    std::map<int, std::unique_ptr<Touch>> touches_;
    std::uint64_t nextOrder_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
    std::function<void(const Input&)> observer_;
};

}  // namespace engine
