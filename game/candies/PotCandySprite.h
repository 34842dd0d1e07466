#pragma once

#include "game/candies/CandySprite.h"

// A pot (97-101): a movable obstacle that takes value - 96 hits.
class PotCandySprite : public CandySprite {
public:
    static PotCandySprite* create();
    // A hit cracks one layer (the answer is then false: the pot stays); the last one or a
    // cannon shot breaks it.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

    bool isExplodableByNeighbor() const override { return true; }
    bool isExplodableByMatch() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

protected:
    PotCandySprite() = default;
    ~PotCandySprite() override = default;
};
