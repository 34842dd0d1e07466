#pragma once

#include "game/candies/CandySprite.h"

// Jelly (139 one layer, 140 two layers) lying on a cell.
class JellyCandySprite : public CandySprite {
public:
    static JellyCandySprite* create();
    virtual bool isExplodable() const { return false; }

    bool isExplodableByNeighbor() const override { return false; }
    bool isMovable() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }
    bool isFixed() const override { return true; }

protected:
    JellyCandySprite() = default;
    ~JellyCandySprite() override = default;
};
