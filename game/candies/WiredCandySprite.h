#pragma once

#include "game/candies/CandySprite.h"

// Chains (141) over a cell: the piece below stays where it is until they break.
class WiredCandySprite : public CandySprite {
public:
    static WiredCandySprite* create();

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isMovable() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }
    bool isFixed() const override { return true; }

protected:
    WiredCandySprite() = default;
    ~WiredCandySprite() override = default;
};
