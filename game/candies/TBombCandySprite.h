#pragma once

#include "game/candies/CandySprite.h"

// The bomb special 31-36 whose own blast clears both diagonals.
class TBombCandySprite : public CandySprite {
public:
    static TBombCandySprite* create();
    void updateImage() override;
    // Its blast clears both diagonals through its cell.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

    bool isExplodableByNeighbor() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

protected:
    TBombCandySprite() = default;
    ~TBombCandySprite() override = default;
};
