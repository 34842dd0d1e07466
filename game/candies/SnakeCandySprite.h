#pragma once

#include "game/candies/CandySprite.h"

// A snake (142) lying on a cell. It is never destroyed: a hit makes it jump elsewhere
// between turns.
class SnakeCandySprite : public CandySprite {
public:
    static SnakeCandySprite* create();
    bool explodeSelf(ExplosionReason, CandyAndTargetID) override { return false; }
    // Jumps onto a random free plain candy's cell; stays where it is when there is none.
    // Either way the hit is forgotten.
    void moveToOtherPlace();

    bool wasHit = false;

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }
    bool isFixed() const override { return true; }

protected:
    SnakeCandySprite() = default;
    ~SnakeCandySprite() override = default;
};
