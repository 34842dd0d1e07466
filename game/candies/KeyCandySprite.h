#pragma once

#include "game/candies/CandySprite.h"

// A key (110): matches only with other keys and opens small doors when collected.
class KeyCandySprite : public CandySprite {
public:
    static KeyCandySprite* create();

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

protected:
    KeyCandySprite() = default;
    ~KeyCandySprite() override = default;
};
