#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

struct ActionManager::Entry {
    RefPtr<Action> action;
    // The first frame the action steps in: added during frame N it waits for N + 1; added
    // between frames it steps in the next one. A stamp rather than a flag, so a frame's start
    // does not have to visit every entry.
    std::uint64_t firstFrame = 0;
    bool removed = false;
};

struct ActionManager::Element {
    Node* target = nullptr;  // retained while the element exists
    std::vector<Entry> entries;
    std::uint64_t arrival = 0;  // elements_ is in this order
    bool paused = false;
    bool dirty = false;  // holds removed entries
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::elementFor(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    Element* e = elementFor(target);
    if (!e) {
        if (spare_.empty()) {
            elements_.push_back(std::make_unique<Element>());
        } else {
            elements_.push_back(std::move(spare_.back()));
            spare_.pop_back();
        }
        e = elements_.back().get();
        e->target = target;
        e->arrival = arrivals_++;
        e->paused = paused;
        e->dirty = false;
        target->retain();
        byTarget_[target] = e;
    }
    e->entries.push_back(Entry{action, inFrame_ ? frame_ + 1 : 0, false});
    action->startWithTarget(target);
}

void ActionManager::markDirty(Element* e) {
    if (!e->dirty) {
        e->dirty = true;
        dirty_.push_back(e);
    }
}

void ActionManager::stopEntry(Entry& entry) {
    if (entry.removed) {
        return;
    }
    entry.removed = true;
    // Keep the action alive through stop(): the entry's reference goes only at compaction.
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    if (Element* e = elementFor(action->getTarget())) {
        for (std::size_t i = 0; i < e->entries.size(); ++i) {
            if (e->entries[i].action.get() == action && !e->entries[i].removed) {
                markDirty(e);
                stopEntry(e->entries[i]);
                break;
            }
        }
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Element* e = elementFor(target)) {
        for (std::size_t i = 0; i < e->entries.size(); ++i) {
            if (!e->entries[i].removed && e->entries[i].action->getTag() == tag) {
                markDirty(e);
                stopEntry(e->entries[i]);
                break;
            }
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (Element* e = elementFor(target)) {
        for (std::size_t i = 0; i < e->entries.size(); ++i) {
            if (!e->entries[i].removed && e->entries[i].action->getTag() == tag) {
                markDirty(e);
                stopEntry(e->entries[i]);
            }
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (byTarget_.empty()) {
        return;
    }
    if (Element* e = elementFor(target)) {
        markDirty(e);
        for (std::size_t i = 0; i < e->entries.size(); ++i) {
            stopEntry(e->entries[i]);
        }
    }
    compact();
}

void ActionManager::removeAllActions() {
    for (std::size_t k = 0; k < elements_.size(); ++k) {
        Element* e = elements_[k].get();
        markDirty(e);
        for (std::size_t i = 0; i < e->entries.size(); ++i) {
            stopEntry(e->entries[i]);
        }
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Element* e = elementFor(target)) {
        for (const Entry& entry : e->entries) {
            if (!entry.removed && entry.action->getTag() == tag) {
                return entry.action.get();
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = elementFor(target);
    if (!e) {
        return 0;
    }
    return std::count_if(e->entries.begin(), e->entries.end(),
                         [](const Entry& entry) { return !entry.removed; });
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (const auto& e : elements_) {
        n += getNumberOfRunningActionsInTarget(e->target);
    }
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = elementFor(target)) {
        e->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = elementFor(target)) {
        e->paused = false;
    }
}

void ActionManager::beginFrame() {
    inFrame_ = true;
    ++frame_;
}

void ActionManager::update(float dt) {
    ++running_;
    // Indices, not iterators: a step may add actions and targets.
    const std::size_t targets = elements_.size();
    for (std::size_t k = 0; k < targets; ++k) {
        Element* e = elements_[k].get();
        if (e->paused) {
            continue;
        }
        for (std::size_t i = 0; i < e->entries.size(); ++i) {
            if (e->entries[i].removed || e->entries[i].firstFrame > frame_) {
                continue;
            }
            // No reference of our own: the entry keeps the action alive until compaction, which
            // waits for this loop, even if the step stops it or adds actions to the target.
            Action* action = e->entries[i].action.get();
            action->step(dt);
            if (action->isDone() && !e->entries[i].removed) {
                markDirty(e);
                stopEntry(e->entries[i]);
            }
        }
    }
    --running_;
    compact();
}

void ActionManager::compact() {
    if (running_ > 0 || dirty_.empty()) {
        return;
    }
    // The work lists are members so that a frame that finishes actions allocates nothing.
    compacting_.swap(dirty_);
    // Finished actions and nodes go in the order of the targets, as they always have:
    // their destructors may have effects of their own.
    std::sort(compacting_.begin(), compacting_.end(),
              [](const Element* a, const Element* b) { return a->arrival < b->arrival; });
    for (Element* e : compacting_) {
        e->dirty = false;
        for (Entry& entry : e->entries) {
            if (entry.removed) {
                finished_.push_back(std::move(entry.action));
            }
        }
        std::erase_if(e->entries, [](const Entry& entry) { return entry.removed; });
        if (e->entries.empty()) {
            byTarget_.erase(e->target);
            released_.push_back(e->target);
            e->target = nullptr;
        }
    }
    compacting_.clear();
    if (!released_.empty()) {
        // Emptied elements wait for the next target, their room for entries kept: targets
        // come and go every move.
        for (auto& e : elements_) {
            if (e->target == nullptr) {
                spare_.push_back(std::move(e));
            }
        }
        std::erase_if(elements_, [](const auto& e) { return e == nullptr; });
    }
    // Releasing may destroy nodes and actions whose destructors call back into the manager;
    // by now its tables are consistent, and a compaction asked for meanwhile waits.
    ++running_;
    finished_.clear();
    for (Node* node : released_) {
        node->release();
    }
    released_.clear();
    --running_;
    compact();
}

}  // namespace engine
