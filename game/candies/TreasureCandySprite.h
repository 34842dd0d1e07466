#pragma once

#include "game/candies/CandySprite.h"

// The treasure (128) at the end of the fox's path.
class TreasureCandySprite : public CandySprite {
public:
    static TreasureCandySprite* create();
    // Only the fox reaches the treasure; it explodes by its own rule.
    bool explode(ExplosionReason reason, CandyAndTargetID by) override {
        return explodeSelf(reason, by);
    }
    void updateImage() override;
    // Only the fox arriving (ByDefault) collects it: the treasure target drops by one and
    // its image rises to the middle of the board, then flies to the target bar.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;
    using CandySprite::playExplosionAnimation;
    virtual void playExplosionAnimation() { CandySprite::playExplosionAnimation(true); }

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isExplodableBySpecialItem() const override { return false; }
    bool isMovable() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

protected:
    TreasureCandySprite() = default;
    ~TreasureCandySprite() override = default;
};
