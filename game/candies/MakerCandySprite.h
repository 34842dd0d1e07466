#pragma once

#include "game/candies/CandySprite.h"

// A maker (112-118): it collects three hits and then turns random candies into its product.
// Its layout's timeline loops "normal" and holds "first", "second" and "third", played once
// as the charge reaches 1, 2 and 3.
class MakerCandySprite final : public CandySprite {
public:
    static constexpr std::int32_t kFullCharge = 3;
    // Candies one release converts.
    static constexpr std::int32_t kConversions = 3;

    static MakerCandySprite* create();
    void updateImage() override;

    bool isExplodableByNeighbor() const override { return true; }
    bool isExplodableByMatch() const override { return false; }
    bool isMovable() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

    // A hit charges the maker by one (a cannon shot fills it); false when it is full or
    // releasing.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;
    // A full maker releases: after half a second it is ready again and sends its beams.
    void generateNewCandies();
    // What a candy of `colour` becomes (the line maker draws its direction here).
    CandyAndTargetID productFor(std::int32_t colour) const;

    std::int32_t charge = 0;
    engine::Timeline* timeline = nullptr;  // runs on the maker's layout

protected:
    MakerCandySprite() = default;
    ~MakerCandySprite() override = default;

private:
    void playCharge(const char* animation);
    void sendBeams();
    void sendBeam(CandySprite* target, CandyAndTargetID product);
};
