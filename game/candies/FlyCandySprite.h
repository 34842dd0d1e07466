#pragma once

#include "game/candies/CandySprite.h"

// The flying special 51-56: it flies to a target cell chosen by the level's goal.
class FlyCandySprite : public CandySprite {
public:
    static FlyCandySprite* create();
    void updateImage() override;
    // Hit: it dies and flies to its target, which it blasts on arrival.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;
    // The fly of a combination: `FlyFly` sends three flights to three different targets;
    // any other reason is the special it carries, whose blast it drops on its target.
    void explodeWithspecialCandies(ExplosionReason reason);

protected:
    FlyCandySprite() = default;
    ~FlyCandySprite() override = default;

private:
    void flyToTarget();
    void flyOneOfThree();
    void flyCarrying(ExplosionReason carried);
};

// The fly that takes off from `piece`: a flux showing its fly face is replaced on its cell
// by a real fly of that kind first, since only a fly knows how to fly. Null when `piece` is
// no fly.
FlyCandySprite* flyTakingOff(Board& board, CandySprite* piece);
