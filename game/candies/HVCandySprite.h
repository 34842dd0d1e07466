#pragma once

#include "game/candies/CandySprite.h"

// The line specials: a horizontal (11-16) or vertical (21-26) line of its colour.
class HVCandySprite : public CandySprite {
public:
    static HVCandySprite* create();
    void updateImage() override;
    // Its line goes off along its row or column.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

protected:
    HVCandySprite() = default;
    ~HVCandySprite() override = default;
};
