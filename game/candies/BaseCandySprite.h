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

    // A red, yellow or orange neighbour fills its slot; the third slot, or a cannon shot,
    // sends the fly. Blasts and other neighbours leave the base alone.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;
    // Sends the fly to the cell a flying special would choose and dies.
    bool generateNewFly();

    bool hasRed = false;
    bool hasYellow = false;
    bool hasOrange = false;

protected:
    BaseCandySprite() = default;
    ~BaseCandySprite() override = default;

private:
    // The slot a neighbour of kind `by` fills (its flag and child), or null.
    bool* slotFor(CandyAndTargetID by, const char** child);
    void sendFly(Cell* target);
};
