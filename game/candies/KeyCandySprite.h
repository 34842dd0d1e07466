#pragma once

#include "game/candies/CandySprite.h"

// A key (110): matches only with other keys and opens small doors when collected.
class KeyCandySprite : public CandySprite {
public:
    static KeyCandySprite* create();

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

    // Leaves the board; while the level still wants keys, one less is wanted and a copy
    // flies to the target bar (which may open the next pair of small doors on arrival).
    // Answers whether the key counted.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

protected:
    KeyCandySprite() = default;
    ~KeyCandySprite() override = default;
};
