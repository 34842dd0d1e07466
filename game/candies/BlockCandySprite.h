#pragma once

#include "game/candies/CandySprite.h"

// A block (92-96) of value - 91 layers. Its layout holds the five layers as children "0" to
// "4"; each hit lowers the value and hides one of them.
class BlockCandySprite : public CandySprite {
public:
    static constexpr int kLayerCount = 5;

    static BlockCandySprite* create();
    void updateImage() override;
    // A hit takes one layer; the last layer (92) or a cannon shot breaks the block.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

    bool isExplodableByNeighbor() const override { return true; }
    bool isExplodableByMatch() const override { return false; }
    bool isMovable() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

    engine::Node* layerNodes[kLayerCount] = {};

protected:
    BlockCandySprite() = default;
    ~BlockCandySprite() override = default;

private:
    void showLayers();
};
