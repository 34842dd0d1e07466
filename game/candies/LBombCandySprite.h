#pragma once

#include "game/candies/CandySprite.h"

// The bomb special 41-46 whose own blast clears the 3 x 3 square around it.
class LBombCandySprite : public CandySprite {
public:
    static LBombCandySprite* create();
    void updateImage() override;
    // Its blast clears the 3 x 3 square around its cell.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

    bool isEffectiveToNeighbors() const override { return false; }

protected:
    LBombCandySprite() = default;
    ~LBombCandySprite() override = default;
};
