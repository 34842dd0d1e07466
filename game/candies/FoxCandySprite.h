#pragma once

#include "engine/content/SkeletonAnimation.h"
#include "game/candies/CandySprite.h"

// The fox (127): it walks along the way cells towards the treasure, one step per paw
// collected. It is drawn by its skeleton and never explodes.
class FoxCandySprite : public CandySprite {
public:
    static constexpr const char* kSkeletonFile = "spine/fox.json";
    static constexpr const char* kAtlasFile = "spine/fox.atlas";
    // Shown in place of the skeleton while its files are missing, so the fox stays visible.
    static constexpr const char* kStillImage = "image/plist/genies_atlas/fox.png";

    static FoxCandySprite* create();
    bool explode(ExplosionReason, CandyAndTargetID) override { return false; }
    bool explodeSelf(ExplosionReason, CandyAndTargetID) override { return false; }
    void updateImage() override;

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isExplodableBySpecialItem() const override { return false; }
    bool isMovable() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

    std::int32_t steps = 0;
    bool moving = false;
    bool inDoor = false;
    bool intoLargeDoor = false;
    engine::SkeletonAnimation* skeleton = nullptr;

protected:
    FoxCandySprite() = default;
    ~FoxCandySprite() override = default;
};
