#pragma once

#include "game/candies/CandySprite.h"

// Frost (104) over a cell: an overlay in the cell's fixed pieces. Its layout grows in once.
class FrozenCandySprite : public CandySprite {
public:
    static FrozenCandySprite* create();
    // Breaks like any one-hit overlay and stops the frost from spreading this turn.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

    bool isExplodableByNeighbor() const override { return true; }
    bool isExplodableByMatch() const override { return false; }
    bool isMovable() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

protected:
    FrozenCandySprite() = default;
    ~FrozenCandySprite() override = default;
};
