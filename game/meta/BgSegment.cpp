/*
 * Collects the level buttons and looping decorations of one map piece and keeps them up to date.
 * The constructor gathers them from the node; afterwards the owner sets firstLevel and calls
 * refresh, which compares it with shownFirstLevel to avoid needless relabelling. A tapped button
 * goes to the level select scene.
 */
#include "game/meta/BgSegment.h"

#include "engine/content/Timeline.h"
#include "engine/core/Node.h"
#include "game/meta/LevelButton.h"
#include "game/meta/LevelSelectScene.h"

BgSegment::BgSegment(int index, engine::Node* node) : index(index), node(node) {
    if (!node) {
        return;
    }
    if (engine::Node* level = node->getChildByName("level")) {
        takeSlots(level);
        takeAnimations(node->getChildByName("ani"));
    } else {
        takeSlots(node);
    }
}

BgSegment::~BgSegment() {
    for (LevelButton* button : buttons) {
        button->release();
    }
    for (Animation* animation : animations) {
        delete animation;
    }
}

void BgSegment::takeSlots(engine::Node* container) {
    // The list of children changes when a slot's sprite becomes a button, so take a copy.
    const std::vector<engine::Node*> slots = container->getChildren();
    for (engine::Node* slot : slots) {
        LevelButton* button = LevelButton::create(slot);
        if (!button) {
            continue;
        }
        // Paired with the release in the destructor, so the pointer stays valid even if the node
        // tree lets go of the button first.
        button->retain();
        button->setScale(node->getScaleX(), node->getScaleY());
        button->setListener(
            [](LevelButton* sender) { LevelSelectScene::getInstance()->onSelectLevel(sender); });
        buttons.add(button);
    }
}

void BgSegment::takeAnimations(engine::Node* container) {
    if (!container) {
        return;
    }
    for (engine::Node* child : container->getChildren()) {
        // The action is looked up under its node's own tag. The RefPtr keeps it alive after the
        // node drops its actions, so refresh can run it again.
        auto* timeline = dynamic_cast<engine::Timeline*>(child->getActionByTag(child->getTag()));
        animations.add(new Animation{child, engine::RefPtr<engine::Timeline>(timeline)});
    }
}

float BgSegment::height() const {
    return node ? node->getContentSize().height * node->getScaleY() : 0;
}

void BgSegment::refresh(bool force) {
    // An unassigned piece is not labelled even with `force`. With firstLevel 21 the buttons get
    // 21, 22, 23 and so on.
    if (firstLevel > 0 && (firstLevel != shownFirstLevel || force)) {
        for (int i = 0; i < buttons.count(); ++i) {
            buttons[i]->setLevel(firstLevel + i);
        }
        shownFirstLevel = firstLevel;
    }
    for (Animation* animation : animations) {
        // A decoration whose actions were stopped (its node was cleaned up) starts over.
        if (animation->timeline && animation->node->getNumberOfRunningActions() == 0) {
            animation->node->runAction(animation->timeline.get());
            animation->timeline->playFrom(0, true);
        }
    }
}
