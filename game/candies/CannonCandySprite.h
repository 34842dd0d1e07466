#pragma once

#include "game/board/Direction.h"
#include "game/candies/CandySprite.h"

namespace engine {
class LoadingBar;
}

// A coloured cannon (71-76). It absorbs exploding candies of its colour and fires along its
// facing when full. Its layout holds the barrel ("cannon", showing the colour's image) and
// the charge bar ("progressbar"); the layout turns with the facing.
class CannonCandySprite final : public CandySprite {
public:
    static constexpr float kFullCharge = 100.0f;
    static constexpr float kStartCharge = 1.0f;

    static CannonCandySprite* create();
    void updateImage() override;

    // Turns the cannon: Up 0 degrees, Right 90, Down 180, Left -90 (clockwise positive).
    void setFacing(Direction direction);
    Direction getFacing() const { return facing; }
    static float rotationFor(Direction direction);

    // The charge in percent of the bar, 0-100.
    float getCharge() const;
    void setCharge(float percent);

    bool isExplodableByNeighbor() const override { return false; }
    bool isExplodableByMatch() const override { return false; }
    bool isMovable() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

    // One candy of its colour has arrived: six percent more, at most full.
    void hit() override;
    // A full cannon fires (a cannon shot fills it first); below full nothing happens.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

    static constexpr float kFeedCharge = 6.0f;

    Direction facing = Direction::Right;

protected:
    CannonCandySprite() = default;
    ~CannonCandySprite() override = default;

private:
    engine::Node* showFiringLayout() const;

    engine::LoadingBar* progressBar_ = nullptr;
    float charge_ = kStartCharge;
};
