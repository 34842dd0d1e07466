#pragma once

#include "game/candies/CandySprite.h"

// A package (143): a cover wrapped around a piece. It counts down four turns ("first",
// "second", "third" of its timeline) and then freezes its piece's cell; one hit opens it.
class PackageCandySprite : public CandySprite {
public:
    static constexpr std::int32_t kStartDepth = 4;

    static PackageCandySprite* create();
    void updateImage() override;

    // A cover has no cell of its own: hits reach it through its owner's cell.
    bool explode(ExplosionReason reason, CandyAndTargetID by) override;
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;
    // One turn of the countdown; at its end the owner's cell freezes and the package opens.
    void decreaseDepth();

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }
    bool isFixed() const override { return true; }

    std::int32_t depth = kStartDepth;
    engine::Timeline* timeline = nullptr;  // runs on the package's layout

protected:
    PackageCandySprite() = default;
    ~PackageCandySprite() override = default;

private:
    void freezeOwnerCell();
};
