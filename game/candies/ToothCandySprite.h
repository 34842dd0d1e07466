#pragma once

#include "game/candies/CandySprite.h"

// A tooth holder (136-138): a cover of three layers carried by a piece. Each hit takes one
// layer (and one of its owner's `toothLayers`); the last one frees the piece.
class ToothCandySprite : public CandySprite {
public:
    static ToothCandySprite* create();

    // A cover has no cell of its own: hits reach it through its owner's cell, so only the
    // owner decides whether it is on the board.
    bool explode(ExplosionReason reason, CandyAndTargetID by) override;
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

    std::int32_t layers = 3;

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }
    bool isFixed() const override { return true; }

protected:
    ToothCandySprite() = default;
    ~ToothCandySprite() override = default;
};
