#pragma once

#include "game/candies/CandySprite.h"

// A tooth holder (136-138): a cover of three layers carried by a piece.
class ToothCandySprite : public CandySprite {
public:
    static ToothCandySprite* create();

    std::int32_t layers = 3;

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }
    bool isFixed() const override { return true; }

protected:
    ToothCandySprite() = default;
    ~ToothCandySprite() override = default;
};
