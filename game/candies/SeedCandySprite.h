#pragma once

#include "game/candies/CandySprite.h"

// A seed (133) on a cell: an overlay that spreads onto ore between turns.
class SeedCandySprite : public CandySprite {
public:
    static SeedCandySprite* create();
    // Breaks like any one-hit overlay and stops the seeds from spreading this turn.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isExplodableBySpecialItem() const override { return false; }
    bool isMovable() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }
    bool isFixed() const override { return true; }

protected:
    SeedCandySprite() = default;
    ~SeedCandySprite() override = default;
};
