#pragma once

#include <string_view>

#include "game/candies/CandySprite.h"

// Ground (102) or ground with gold (103). The ground tile joins the tiles of neighbouring
// ores: its image is chosen from the pattern of ore neighbours (changeImage).
class OreCandySprite : public CandySprite {
public:
    static constexpr int kTileCount = 47;

    static OreCandySprite* create();
    void updateImage() override;
    // Any hit digs the ground away; gold flies to the target bar.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;
    // `neighbourMask`: bit 0 left, 1 right, 2 up, 3 down, 4 up-left, 5 up-right, 6 down-left,
    // 7 down-right set when that neighbour holds an ore.
    void changeImage(int neighbourMask) override;

    // The ground tile 1-47 for a neighbour mask (1 when no pattern matches).
    static int tileForMask(int neighbourMask);
    // Whether `pattern` (eight '0'/'1') fits `tmpl`, in which '3' matches either.
    static bool isKindSame(std::string_view pattern, std::string_view tmpl);

    bool isExplodableByNeighbor() const override { return true; }
    bool isExplodableByMatch() const override { return false; }
    bool isMovable() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

    engine::Sprite* groundNode = nullptr;
    engine::Sprite* decorNode = nullptr;

private:
    void flyGoldToTargetBar();

protected:
    OreCandySprite() = default;
    ~OreCandySprite() override = default;
};
