/*
 * Moves the fox by chains of timed actions. On the way cells, hit adds steps and startMove checks
 * the next cell and calls moveOneStep, whose sequence ends in stepDone, which takes one step off
 * and asks startMove again. At a door, an enter method walks the fox there and schedules update,
 * which waits for idle pieces, shrinks the fox and leads through finishDoor to the next small door
 * or the next board. Work::Fox is raised on the board along the way, so each path that ends a walk
 * has to lower it again.
 */
#include "game/candies/FoxCandySprite.h"

#include "engine/core/Actions.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/BoardCollectFlight.h"
#include "game/board/Cell.h"
#include "game/candies/SpawnManager.h"

namespace {

constexpr int kGoSound = 1;
constexpr int kReactSound = 16;
constexpr int kNotifyEffect = 41;
constexpr float kNotifyLifetime = 1.0f;
constexpr float kNotifyScale = 0.3f;
constexpr float kSwingScale = 0.5f;
constexpr float kSwingDrop = 0.1f;  // cells below the half-way point on a sideways step
constexpr float kDoorPause = 0.1f;
constexpr float kDoorScale = 0.44f;
constexpr float kInsideDoor = 0.5f;
constexpr float kPushedScale = 0.3f;
constexpr float kTurnSlack = 10.0f;  // points the door may be off before the fox turns

// Down, None and other values share the down animation, so a step without a clear direction still
// shows a walk.
const char* moveAnimation(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return "up_move";
        case Direction::Left:
            return "left_move";
        case Direction::Right:
            return "right_move";
        default:
            return "down_move";
    }
}

}  // namespace

FoxCandySprite* FoxCandySprite::create() {
    auto* piece = new FoxCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void FoxCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showTransparentBase();
    skeleton = engine::SkeletonAnimation::createWithFiles(kSkeletonFile, kAtlasFile);
    const engine::Size size = getContentSize();
    skeleton->setPosition(size.width / 2, size.height / 2);
    skeleton->setAnimation(0, "normal", true);
    addChild(skeleton);
    // The unloaded skeleton stays in place as a child, so play keeps a node to call; the still
    // image is added beside it.
    if (!skeleton->isLoaded()) {
        auto* still = engine::Sprite::createWithSpriteFrameName(kStillImage);
        still->setPosition(size.width / 2, size.height / 2);
        addChild(still);
    }
}

void FoxCandySprite::play(const std::string& animation, bool loop) {
    if (skeleton) {
        skeleton->setAnimation(0, animation, loop);
    }
}

void FoxCandySprite::hit() {
    SoundManager::playEffectSound(kReactSound);
    // Counted before the early return, so a paw that arrives in mid-walk is kept: stepDone takes
    // one off and startMove finds the extra one. What a moving fox skips is the notify animation,
    // which would replace its walk on track 0.
    steps += 1;
    if (state == CandyState::Moving || !board) {
        return;
    }
    play("notify", false);
    if (skeleton) {
        skeleton->addAnimation(0, "normal", true);
    }
    board->showEffect(SpawnManager::getInstance()->spawnCandyExplosionEffect(
                          ExplosionAnimType::Candy, toCandyId(kNotifyEffect)),
                      getPosition(), kNotifyLifetime, kNotifyScale);
}

bool FoxCandySprite::startMove() {
    Cell* from = getCell();
    // Stays null without a pending step or without a board, so a next cell also proves that there
    // is a board.
    Cell* next = steps > 0 && board ? board->nextByWayCell(from) : nullptr;
    if (next) {
        CandySprite* piece = board->getCandy(next->row, next->col);
        const Direction direction = board->getDirection(from, next);
        // An empty cell is open whatever its direction. An occupied one needs a real direction, no
        // block and a piece that can move; the treasure is let in even if it cannot.
        const bool open =
            !piece || (direction != Direction::None && !next->isBlocked() &&
                       (piece->isMovable() || piece->getType() == CandyAndTargetID::Treasure));
        if (open) {
            board->setWork(Work::Fox, true);
            moveOneStep(direction, from, next);
            return true;
        }
    }
    if (moving) {
        endOneStep();
    }
    // Steps that cannot be walked are not saved up: with three pending and the way closed after
    // the first, stepDone leaves 2 and they are dropped here.
    steps = 0;
    moving = false;
    state = CandyState::Idle;
    if (next) {
        board->setWork(Work::Fox, false);  // the way is closed: the walk is over
    }
    return false;
}

void FoxCandySprite::moveOneStep(Direction direction, Cell* from, Cell* to) {
    using namespace engine;
    // Looked up before the fox takes over the row and column of this cell, since afterwards both
    // would claim it.
    CandySprite* other = board->getCandy(to->row, to->col);
    // A sway of a line blast may still run on the fox and the piece it swaps with; its
    // relative moves would add up with the step's. The step starts from the cell centres.
    stopAllActions();
    setPosition(board->getCellCenter(from->row, from->col));
    state = CandyState::Moving;
    moving = true;
    play(moveAnimation(direction), false);
    SoundManager::playEffectSound(kGoSound);
    // The fox belongs to the new cell from the start of the step; only its picture is still on the
    // way.
    row = to->row;
    col = to->col;
    const Vec2 target = board->getCellCenter(to->row, to->col);
    // The step lasts 0.088 + 0.198 + 0.154 = 0.44 s, as long as the two swing halves of 0.22 s, so
    // the swapped piece is due home when stepDone runs.
    runAction(Sequence::create(DelayTime::create(kStepLead), MoveTo::create(kStepWalk, target),
                               DelayTime::create(kStepRest),
                               CallFunc::create([this] { stepDone(); })));
    if (!other || other == this) {
        return;
    }
    if (other->getType() == CandyAndTargetID::Treasure) {
        // The reference keeps the treasure alive until the hit, which is timed for the end of the
        // fox's step.
        RefPtr<CandySprite> treasure(other);
        collectflight::afterDelay(*board, kStepLead + kStepWalk + kStepRest, [treasure] {
            treasure->explodeSelf(ExplosionReason::ByDefault, CandyAndTargetID::None);
        });
        return;
    }
    // The piece takes the fox's old cell with a little swing past it.
    const Vec2 home = board->getCellCenter(from->row, from->col);
    // From home (100, 200) to target (170, 200) the half-way point is (135, 200); with cells 70
    // high the drop lowers it to (135, 193).
    Vec2 half{(home.x + target.x) / 2, (home.y + target.y) / 2};
    if (direction == Direction::Left || direction == Direction::Right) {
        half.y -= board->cellSize.height * kSwingDrop;
    }
    other->stopAllActions();
    other->setPosition(target);
    other->row = from->row;
    other->col = from->col;
    other->state = CandyState::Moving;
    const float scale = board->pieceScale;
    other->runAction(Sequence::create(
        Spawn::create(
            Sequence::create(MoveTo::create(kSwingHalf, half), MoveTo::create(kSwingHalf, home)),
            Sequence::create(ScaleTo::create(kSwingHalf, scale * kSwingScale),
                             ScaleTo::create(kSwingHalf, scale))),
        CallFunc::create([other] { other->state = CandyState::Idle; })));
}

void FoxCandySprite::stepDone() {
    // Read before the subtraction. With two steps, the first call leaves 1 and startMove walks on;
    // the second is the last, leaves 0 and startMove answers false.
    const bool last = steps == 1;
    steps -= 1;
    if (last) {
        endOneStep();
    }
    if (!startMove() && board) {
        board->setWork(Work::Fox, false);
    }
}

void FoxCandySprite::endOneStep() {
    play("normal", true);
}

void FoxCandySprite::endMove() {
    if (!startMove() && board) {
        board->setWork(Work::Fox, false);
    }
}

// Clears counters and flags; running actions, scale and position stay as they are.
void FoxCandySprite::reset() {
    steps = 0;
    moving = false;
    inDoor = false;
    intoLargeDoor = false;
    state = CandyState::Idle;
}

// ----- doors

void FoxCandySprite::enterSmallDoor() {
    // inDoor turns away a second call while the fox is already on its way through.
    if (state == CandyState::Exploding || inDoor || !board) {
        return;
    }
    const Cell* door = board->nextByWayCell(getCell());
    if (!door) {
        return;
    }
    using namespace engine;
    const Vec2 at = board->getCellCenter(door->row, door->col);
    const Vec2 here = getPosition();
    // The sideways check comes first: a door 12 points to the left gives left_move, while one 8
    // points off is within the slack and leaves the choice to the height.
    if (at.x < here.x - kTurnSlack) {
        play("left_move", false);
    } else if (at.x > here.x + kTurnSlack) {
        play("right_move", false);
    } else {
        play(at.y > here.y + kTurnSlack ? "up_move" : "down_move", false);
    }
    runAction(Sequence::create(MoveTo::create(kDoorLeg, at), DelayTime::create(kDoorPause),
                               CallFunc::create([this] {
                                   play("normal", true);
                                   scheduleUpdate();
                               })));
    // Row and column stay those of the cell the fox left. goOutFromSmallDoor needs them to find
    // the next door, or to put the fox back.
    inDoor = true;
    board->setWork(Work::Fox, true);
    intoLargeDoor = false;
}

void FoxCandySprite::enterLargeDoor() {
    if (state == CandyState::Exploding || !board) {
        return;
    }
    const CandySprite* door = board->findFirstPiece(CandyAndTargetID::LargeSrcDoor);
    if (!door) {
        return;
    }
    using namespace engine;
    // The goal lies one row further than the door piece and half a cell to the right: for a door
    // at row 2, column 3 it is the border between columns 3 and 4 in row 3.
    Vec2 at = board->getCellCenter(door->row + 1, door->col);
    at.x += board->cellSize.width / 2;
    play(at.x < getPositionX() ? "left_move" : "right_move", false);
    destroy();  // off the board: the next board takes the fox over
    runAction(Sequence::create(MoveTo::create(kDoorLeg, at), DelayTime::create(kDoorPause),
                               CallFunc::create([this] {
                                   play("normal", true);
                                   scheduleUpdate();
                               })));
    intoLargeDoor = true;
}

void FoxCandySprite::update(float) {
    // It waits for the pieces, not for its own walk through the door.
    if (!board || !board->arePiecesIdle()) {
        return;
    }
    // Stops the frame update before anything else starts, or the next idle frame would shrink the
    // fox again and start a second finishDoor.
    unscheduleUpdate();
    using namespace engine;
    play("up_move", true);
    const float lift = intoLargeDoor ? board->cellSize.height / 2 : 0.0f;
    runAction(Sequence::create(Spawn::create(MoveBy::create(kDoorLeg, {0, lift}),
                                             ScaleTo::create(kDoorLeg, getScaleX() * kDoorScale)),
                               DelayTime::create(kInsideDoor)));
    // The delay of 0.44 + 0.5 = 0.94 s matches the sequence above, and the reference keeps the fox
    // alive until finishDoor has run.
    RefPtr<FoxCandySprite> self(this);
    collectflight::afterDelay(*board, kDoorLeg + kInsideDoor, [self] { self->finishDoor(); });
}

void FoxCandySprite::finishDoor() {
    if (!intoLargeDoor) {
        goOutFromSmallDoor();
        return;
    }
    // Copied first, so that nothing is read from the fox after it has left its parent.
    Board* home = board;
    removeFromParent();
    if (home) {
        home->switchDone = true;
        if (home->host) {
            home->host->switchBoard();
        }
    }
}

void FoxCandySprite::goOutFromSmallDoor() {
    if (!board) {
        return;
    }
    Cell* door = board->getNextSmallDoor(getCell());
    Cell* exit = door ? board->nextByWayCell(door) : nullptr;
    if (!exit) {
        // A source door without a next stage: the fox comes back out where it went in.
        inDoor = false;
        stopAllActions();
        // Undoes the shrinking and the walk onto the door, using the row and column kept from
        // before.
        setScale(board->pieceScale);
        setPosition(board->getCellCenter(row, col));
        play("normal", true);
        board->setWork(Work::Fox, false);
        return;
    }
    board->setWork(Work::Fox, true);
    const engine::Vec2 at = board->getCellCenter(door->row, door->col);
    // The fox jumps to the other door while it is still small; walkOutOfDoor brings it back to
    // full size.
    setPosition(at);
    walkOutOfDoor(at, exit, board->getDirection(door, exit), false);
}

void FoxCandySprite::goOutFromLargeDoor() {
    if (!board) {
        return;
    }
    Cell* exit = board->getNextToLargeDesDoorCell();
    // The way out starts wherever the fox stands at the time of the call; unlike the small door,
    // nothing here places it.
    const engine::Vec2 at = getPosition();
    if (!exit) {
        play("normal", true);
        board->setWork(Work::Fox, false);
        return;
    }
    // It comes out as small as it went into the door on the board before.
    setScale(board->pieceScale * kDoorScale);
    board->setWork(Work::Fox, true);
    const Direction direction = board->getDirection(board->beforeByWayCell(exit), exit);
    walkOutOfDoor(at, exit, direction, true);
}

void FoxCandySprite::walkOutOfDoor(engine::Vec2 door, Cell* exit, Direction direction,
                                   bool joinBoard) {
    using namespace engine;
    const Vec2 target = board->getCellCenter(exit->row, exit->col);
    CandySprite* piece = board->getCandy(exit->row, exit->col);
    // The fox itself may be what stands on the exit, and it must not be pushed into the door.
    if (piece && piece != this) {
        pushIntoDoor(piece, target, door);
    }
    play("down_move", false);
    const char* walk = moveAnimation(direction);
    // Growing and walking take 0.44 s each, in step with the two legs of pushIntoDoor: the piece
    // reaches the door as the fox reaches the exit.
    runAction(Sequence::create(
        ScaleTo::create(kDoorLeg, board->pieceScale),
        CallFunc::create([this, walk] { play(walk, false); }), MoveTo::create(kDoorLeg, target),
        CallFunc::create([this, exit, joinBoard] { arriveOutOfDoor(exit, joinBoard); })));
}

void FoxCandySprite::arriveOutOfDoor(Cell* exit, bool joinBoard) {
    play("normal", true);
    inDoor = false;
    if (joinBoard) {
        // Needed after a large door, where enterLargeDoor took the fox off its board; through a
        // small door it stays among the pieces.
        board->pieces.add(this);
        // The board's caches over its pieces hear of the fox even if it comes out where it
        // stood before.
        PieceCoord::touch();
    }
    row = exit->row;
    col = exit->col;
    board->setWork(Work::Fox, false);
}

void FoxCandySprite::pushIntoDoor(CandySprite* piece, engine::Vec2 exit, engine::Vec2 door) {
    using namespace engine;
    // Off the board at once, so nothing counts it while it shrinks away.
    piece->destroy();
    piece->stopAllActions();
    piece->runAction(Sequence::create(
        Spawn::create(MoveTo::create(kDoorLeg, exit), ScaleTo::create(kDoorLeg, kPushedScale)),
        Spawn::create(MoveTo::create(kDoorLeg, door), FadeOut::create(kDoorLeg)),
        RemoveSelf::create()));
    // Waits for both legs, 0.88 s, and kAfterDeathLifetime on top, so the reference is dropped
    // after RemoveSelf is due.
    collectflight::afterDelay(*board, 2 * kDoorLeg + kAfterDeathLifetime,
                              [piece] { SpawnManager::getInstance()->dropPieceReference(piece); });
}
