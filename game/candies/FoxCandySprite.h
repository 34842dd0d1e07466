#pragma once

#include <string>

#include "engine/content/SkeletonAnimation.h"
#include "game/board/Direction.h"
#include "game/candies/CandySprite.h"

// The fox (127): it walks along the way cells towards the treasure, one step per paw
// collected, swapping places with the pieces on its way. It passes through small doors to
// the next stage of its track and through a large door to the next board. It is drawn by
// its skeleton and never explodes.
//
// The board polls it: startMove runs whenever the board is at rest; a walk (and a pass
// through a door) is the board's Fox work, which holds the turn until the last step is
// done.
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

    // Seconds of one step: the wait before it, the walk and the wait after it.
    static constexpr float kStepLead = 0.088f;
    static constexpr float kStepWalk = 0.198f;
    static constexpr float kStepRest = 0.154f;
    // Seconds of each half of the swing of the piece that takes the fox's old cell.
    static constexpr float kSwingHalf = 0.22f;
    // Seconds of each leg of the way through a door.
    static constexpr float kDoorLeg = 0.44f;

    // A paw arrived: one more step.
    void hit() override;
    // Takes the next step when one is pending and the next way cell lets the fox in;
    // otherwise the pending steps are forgotten. Answers whether a step started.
    bool startMove() override;
    void endMove() override;
    void moveOneStep(Direction direction, Cell* from, Cell* to);
    void endOneStep();
    void enterSmallDoor() override;
    void goOutFromSmallDoor() override;
    void enterLargeDoor() override;
    void goOutFromLargeDoor() override;
    // The frame update while the fox is inside a door: once the board is at rest it goes
    // in, and out at the next stage (or on to the next board).
    void update(float dt) override;
    void reset();

    std::int32_t steps = 0;
    bool moving = false;
    bool inDoor = false;
    bool intoLargeDoor = false;
    engine::SkeletonAnimation* skeleton = nullptr;

protected:
    FoxCandySprite() = default;
    ~FoxCandySprite() override = default;

private:
    void play(const std::string& animation, bool loop);
    void stepDone();
    void finishDoor();
    // Walks from `door` (a centre) out to `exit`: the way out of a small or large door.
    void walkOutOfDoor(engine::Vec2 door, Cell* exit, Direction direction, bool joinBoard);
    // The end of the way out: the fox stands on `exit` (back among the board's pieces when
    // it came from another board) and the board goes on.
    void arriveOutOfDoor(Cell* exit, bool joinBoard);
    // The piece on `exit` makes room: it shrinks into the door and leaves the board.
    void pushIntoDoor(CandySprite* piece, engine::Vec2 exit, engine::Vec2 door);
};
