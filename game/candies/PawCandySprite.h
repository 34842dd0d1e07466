#pragma once

#include "game/candies/CandySprite.h"

// A coloured collectible 61-66 that matches by colour and feeds the fox.
class PawCandySprite : public CandySprite {
public:
    static PawCandySprite* create();
    void updateImage() override;
    // Leaves the board for 50 points; on a board with a fox (outside the bonus time) its
    // image flies to the fox and gives it one more step.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

protected:
    PawCandySprite() = default;
    ~PawCandySprite() override = default;
};
