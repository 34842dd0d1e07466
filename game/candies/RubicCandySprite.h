#pragma once

#include "game/candies/CandySprite.h"

// The colour bomb (91). It has no colour of its own; the kind it was swapped with decides
// what it does.
class RubicCandySprite : public CandySprite {
public:
    static RubicCandySprite* create();
    void updateImage() override;
    // Two colour bombs swapped together (the rule comes with the combinations).
    virtual void explodeWithFiveCandy(CandySprite*) {}

    CandyAndTargetID partnerType = CandyAndTargetID::None;

    bool isExplodableBySpecialItem() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

protected:
    RubicCandySprite() = default;
    ~RubicCandySprite() override = default;
};
