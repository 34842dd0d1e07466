#pragma once

#include "game/candies/CandySprite.h"

// The colour bomb (91). It has no colour of its own; the kind it was swapped with decides
// what it does.
class RubicCandySprite : public CandySprite {
public:
    static RubicCandySprite* create();
    void updateImage() override;
    // Set off (ByDefault): beams strike every piece of the partner's colour, which explode
    // or, for a special partner, turn into that special and go off one after another.
    // Any other reason leaves the bomb standing.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;
    // Two colour bombs swapped together clear the whole board from this bomb outwards.
    virtual void explodeWithFiveCandy(CandySprite* other);

    CandyAndTargetID partnerType = CandyAndTargetID::None;

    bool isExplodableBySpecialItem() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

protected:
    RubicCandySprite() = default;
    ~RubicCandySprite() override = default;
};
