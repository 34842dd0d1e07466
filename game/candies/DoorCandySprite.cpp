/*
 * Builds the four kinds of door, shows them closed and opens them once. updateImage fetches the
 * timeline and overlay that open uses, so it has to run first for the opening to be seen. isOpen
 * turns every later call to open into a no-op.
 */
#include "game/candies/DoorCandySprite.h"

#include "game/base/SoundManager.h"

namespace {

constexpr int kDoorOpenSound = 15;

}  // namespace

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
    // A borrowed pointer: the base class holds the reference, so it lasts only as long as the
    // current look.
    timeline = lookTimeline();
    if (timeline) {
        timeline->pauseAtFrame(0);
    }
    overlay = root->findChildByName("overlay");
    if (overlay) {
        overlay->setVisible(false);
    }
}

void DoorCandySprite::open() {
    if (isOpen) {
        return;
    }
    isOpen = true;
    if (overlay) {
        overlay->setVisible(true);
    }
    if (timeline) {
        timeline->playFrom(0, false);
    }
    if (opensWithSound()) {
        SoundManager::playEffectSound(kDoorOpenSound);
    }
}

void SrcDoorCandySprite::open(std::function<void()> done) {
    if (isOpen) {
        return;
    }
    // Without a running animation no last frame would ever be reported, so done is called right
    // after opening.
    if (!done || !timeline || timeline->getDuration() <= 0) {
        open();
        if (done) {
            done();
        }
        return;
    }
    engine::Timeline* opening = timeline;
    timeline->setLastFrameCallback([opening, done] {
        opening->setLastFrameCallback(nullptr);
        done();
    });
    // The callback is already in place when playback starts, so even a very short animation
    // reports its end.
    open();
}
