#include "game/candies/DoorCandySprite.h"

SrcDoorCandySprite* SrcDoorCandySprite::create() {
    auto* door = new SrcDoorCandySprite();
    door->init();
    door->autorelease();
    return door;
}

DesDoorCandySprite* DesDoorCandySprite::create() {
    auto* door = new DesDoorCandySprite();
    door->init();
    door->autorelease();
    return door;
}

LargeSrcDoorCandySprite* LargeSrcDoorCandySprite::create() {
    auto* door = new LargeSrcDoorCandySprite();
    door->init();
    door->autorelease();
    return door;
}

LargeDesDoorCandySprite* LargeDesDoorCandySprite::create() {
    auto* door = new LargeDesDoorCandySprite();
    door->init();
    door->autorelease();
    return door;
}

void DoorCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    // A closed door shows the first frame of its opening animation.
    showTransparentBase();
    engine::Node* root = addLookLayout(layoutFile());
    timeline = lookTimeline();
    timeline->pauseAtFrame(0);
    overlay = root->findChildByName("overlay");
    if (overlay) {
        overlay->setVisible(false);
    }
}
