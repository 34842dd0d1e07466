#pragma once

#include "game/candies/CandySprite.h"

// A drop item (106-109) that the player brings down and out through a drop exit.
class DropCandySprite : public CandySprite {
public:
    static DropCandySprite* create();
    void updateImage() override;

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isExplodableBySpecialItem() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

protected:
    DropCandySprite() = default;
    ~DropCandySprite() override = default;
};
