#pragma once

#include "game/candies/CandySprite.h"

// A drop item (106-109) that the player brings down and out through a drop exit.
class DropCandySprite : public CandySprite {
public:
    static DropCandySprite* create();
    void updateImage() override;

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isExplodableBySpecialItem() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

    // Blasts and cannon shots leave a drop item alone; any other explosion (standing in a
    // drop exit) collects it once: it leaves the board and a copy flies to the target bar.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

protected:
    DropCandySprite() = default;
    ~DropCandySprite() override = default;
};
