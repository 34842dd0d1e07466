#pragma once

#include "game/candies/CandySprite.h"

// A garden (134 one layer, 135 two layers): an overlay that blocks its cell.
class GardenCandySprite : public CandySprite {
public:
    static GardenCandySprite* create();
    // The second layer (135) wilts to 134 and stays; the last one or a cannon shot clears it.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isMovable() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }
    bool isFixed() const override { return true; }

protected:
    GardenCandySprite() = default;
    ~GardenCandySprite() override = default;
};
