#pragma once

#include "game/candies/CandySprite.h"

// Jelly (139 one layer, 140 two layers) lying on a cell.
class JellyCandySprite : public CandySprite {
public:
    static JellyCandySprite* create();
    virtual bool isExplodable() const { return false; }
    // Two layers thin to one (140 to 139); the last one or a cannon shot clears it.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

    bool isExplodableByNeighbor() const override { return false; }
    bool isMovable() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }
    bool isFixed() const override { return true; }

protected:
    JellyCandySprite() = default;
    ~JellyCandySprite() override = default;
};
