#pragma once

#include "game/candies/CandySprite.h"

// The offering base (105): it collects one red, one yellow and one orange candy, shown by
// the children "red", "yellow" and "orange" of its layout, and then sends a fly.
class BaseCandySprite : public CandySprite {
public:
    static BaseCandySprite* create();
    void updateImage() override;
    // Shows the slots that are filled.
    void showSlots();

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isExplodableBySpecialItem() const override { return false; }
    bool isMovable() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

    bool hasRed = false;
    bool hasYellow = false;
    bool hasOrange = false;

protected:
    BaseCandySprite() = default;
    ~BaseCandySprite() override = default;
};
