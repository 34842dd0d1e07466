#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Action;
class Node;

// Runs the actions of all nodes, once per frame (Director::tick), targets in the order they
// first got an action, each target's actions in the order they were run.
//
// A target is retained while it has actions, so a node never disappears under a running
// action (RemoveSelf, a CallFunc that drops the last owner). An action added during a frame
// takes its first step in the next frame (see Scheduler for the same rule on timers).
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void beginFrame();
    void endFrame() { inFrame_ = false; }
    void update(float dt);

private:
    struct Entry;
    struct Element;
    Element* elementFor(const Node* target) const;
    void stopEntry(Entry& entry);
    void markDirty(Element* e);
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    std::vector<std::unique_ptr<Element>> spare_;  // emptied, for the next new target
    std::unordered_map<const Node*, Element*> byTarget_;
    std::vector<Element*> dirty_;  // elements holding removed entries, each once
    std::vector<Element*> compacting_;
    std::vector<Node*> released_;
    std::vector<RefPtr<Action>> finished_;
    std::uint64_t frame_ = 0;     // counts beginFrame()
    std::uint64_t arrivals_ = 0;  // numbers the elements in the order they are made
    bool inFrame_ = false;
    int running_ = 0;
};

}  // namespace engine
