#pragma once

#include "game/candies/CandySprite.h"

// The rotating bomb (111), a 2 x 2 piece: it counts eight hits on the lights "led_1" to
// "led_8" of its layout and then blasts the whole board.
class BombRotationCandySprite final : public CandySprite {
public:
    static constexpr std::int32_t kFullCharge = 8;

    static BombRotationCandySprite* create();
    void updateImage() override;
    // Sets the charge 0-8 and lights the lights up to it.
    void setCharge(std::int32_t value);

    bool isExplodableByNeighbor() const override { return true; }
    bool isExplodableByMatch() const override { return false; }
    bool isMovable() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

    // Every hit that reaches it counts one light (a cannon shot brings it to the last);
    // a full bomb takes hits without change.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;
    // A full bomb leaves the board and blasts all of it; false below full.
    bool realExplode();

    std::int32_t charge = 0;

protected:
    BombRotationCandySprite() { isLarge = true; }
    ~BombRotationCandySprite() override = default;

private:
    void showLights();
    void showChargeLight() const;
};
