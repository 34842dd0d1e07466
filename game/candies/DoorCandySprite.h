#pragma once

#include <functional>

#include "game/candies/CandySprite.h"

// The doors the fox passes through: small doors within a board (129 destination, 130
// source) and large 2 x 2 doors from one board to the next (131 destination, 132 source).
// Doors are never destroyed. The layout's timeline is the opening animation; a source
// door's layout also holds the child "overlay", shown when it opens.
class DoorCandySprite : public CandySprite {
public:
    bool explodeSelf(ExplosionReason, CandyAndTargetID) override { return false; }
    void updateImage() override;
    // Opens a closed door: the overlay of a source door shows, the opening animation plays
    // once with its sound. An open door stays as it is.
    virtual void open();

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isExplodableBySpecialItem() const override { return false; }
    bool isMovable() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

    bool isOpen = false;
    engine::Timeline* timeline = nullptr;  // runs on the door's layout
    engine::Node* overlay = nullptr;

protected:
    DoorCandySprite() = default;
    ~DoorCandySprite() override = default;
    virtual const char* layoutFile() const = 0;
    // The large destination door opens without a sound: the board change plays its own.
    virtual bool opensWithSound() const { return true; }
};

class SrcDoorCandySprite : public DoorCandySprite {
public:
    static SrcDoorCandySprite* create();
    using DoorCandySprite::open;
    // Opens the door; `done` runs once, when the opening animation ends (at once when the
    // door has no animation). Nothing for a door that is already open.
    virtual void open(std::function<void()> done);

protected:
    const char* layoutFile() const override { return "Effect/efx_act_door_1x1_key_opening.csb"; }
};

class DesDoorCandySprite : public DoorCandySprite {
public:
    static DesDoorCandySprite* create();

protected:
    const char* layoutFile() const override { return "Effect/efx_act_door_1x1_opening.csb"; }
};

class LargeSrcDoorCandySprite : public DoorCandySprite {
public:
    static LargeSrcDoorCandySprite* create();

protected:
    LargeSrcDoorCandySprite() { isLarge = true; }
    const char* layoutFile() const override { return "Effect/efx_act_door_2x2_key_opening.csb"; }
};

class LargeDesDoorCandySprite : public DoorCandySprite {
public:
    static LargeDesDoorCandySprite* create();

protected:
    LargeDesDoorCandySprite() { isLarge = true; }
    const char* layoutFile() const override { return "Effect/efx_act_door_2x2_opening.csb"; }
    bool opensWithSound() const override { return false; }
};
