#pragma once

#include "engine/content/Timeline.h"
#include "engine/core/Ref.h"
#include "game/base/List.h"

namespace engine {
class Node;
}  // namespace engine

class LevelButton;

// One of the four background pieces of the level map with its level slots. The map keeps
// the four in a ring and moves a piece from one end of the scroll content to the other while
// the player scrolls, so any number of levels is shown with four nodes; moving a piece gives
// it a new first level and relabels its slots.
//
// A plain object owned by the map; the node belongs to the map's scroll view.
class BgSegment {
public:
    struct Animation {
        engine::Node* node = nullptr;
        engine::RefPtr<engine::Timeline> timeline;  // its action; null when it has none
    };

    // Takes the slots from the node's "level" child (or, without one, from the node's own
    // children) and the decorations from its "ani" child.
    BgSegment(int index, engine::Node* node);
    ~BgSegment();
    BgSegment(const BgSegment&) = delete;
    BgSegment& operator=(const BgSegment&) = delete;

    // Relabels the slots when the first level changed (or always when `force`) and restarts
    // any decoration that stopped.
    void refresh(bool force);

    int index = 0;
    int shownFirstLevel = 0;  // what the slots were last labelled from; 0 = never
    int firstLevel = 0;       // the level of the first slot; 0 = not yet assigned
    engine::Node* node = nullptr;
    List<LevelButton*> buttons;  // retained, in child order
    List<Animation*> animations;

    int levelCount() const { return buttons.count(); }
    // The piece's height on the map (content height × y-scale).
    float height() const;
    LevelButton* button(int i) const { return buttons.get(i); }

private:
    void takeSlots(engine::Node* container);
    void takeAnimations(engine::Node* container);
};
