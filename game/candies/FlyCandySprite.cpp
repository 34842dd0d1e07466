/*
 * Turns the death of a fly into flights that blast other cells. Both explode methods take the fly
 * off the board first, then the private flight methods choose a cell with getTarget and pass
 * launchFlyFlight a callback that does the blast on landing. What a launch marks on the target,
 * its flyTargeted flag or the Reserved state of its piece, is undone in that callback, so the two
 * must be changed together.
 */
#include "game/candies/FlyCandySprite.h"

#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/candies/FlySpecialFlight.h"
#include "game/candies/PieceImages.h"

FlyCandySprite* FlyCandySprite::create() {
    auto* piece = new FlyCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void FlyCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    // The last digit of the kind picks the coloured image: 53 gives 3.
    showLayoutLook("Effect/candy_init_fly_back.csb", flyColorImage(idValue(type) % 10));
}

namespace {

using Reason = ExplosionReason;

constexpr float kImageLinger = 0.5f;
constexpr int kFlyFlyFlights = 3;

bool isOrdinaryHit(Reason reason) {
    return reason == Reason::ByDefault || reason == Reason::BySpecial || reason == Reason::ByCannon;
}

// Odd values from 17 to 35 pass: 17 and 35 do, 18 and 37 do not. For these explodeSelf plays the
// explosion on the spot and sends no flight.
bool isPartnerReason(std::int32_t value) {
    return value >= 17 && value <= 35 && value % 2 == 1;
}

// The piece is looked up at the time of the call, so on landing the state goes to whatever stands
// on the cell then. An empty cell is skipped.
void setStateOf(Board* board, const Cell* cell, CandyState state) {
    if (CandySprite* piece = board->getCandy(cell->row, cell->col)) {
        piece->state = state;
    }
}

}  // namespace

bool FlyCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID) {
    // Off the board before choosing: the fly never targets its own cell.
    onDeath();
    exploded = true;
    if (isPartnerReason(static_cast<std::int32_t>(reason))) {
        playExplosionAnimation(false);
    } else if (isOrdinaryHit(reason)) {
        flyToTarget();
    }
    // A reason in neither group still counts as a hit: the fly is gone, without animation or
    // flight.
    return true;
}

void FlyCandySprite::explodeWithspecialCandies(ExplosionReason reason) {
    onDeath();
    exploded = true;
    playExplosionAnimation(false);
    if (reason != Reason::FlyFly) {
        flyCarrying(reason);
        return;
    }
    for (int i = 0; i < kFlyFlyFlights; ++i) {
        flyOneOfThree();
    }
}

void FlyCandySprite::flyToTarget() {
    Cell* target = getTarget();
    if (!target || !board) {
        return;
    }
    target->flyTargeted = true;
    launchFlyFlight(*this, {target, true, kImageLinger, [target] {
                                target->flyTargeted = false;
                                target->explode(Reason::BySpecial, false, CandyAndTargetID::None);
                            }});
}

// One of the three flights of two flies swapped together. The target is marked at once,
// so the next choice picks another cell.
void FlyCandySprite::flyOneOfThree() {
    Cell* target = getTarget();
    if (!board) {
        return;
    }
    if (!target) {
        return;
    }
    target->flyTargeted = true;
    setStateOf(board, target, CandyState::Reserved);
    // The callback holds the board itself, so it reads nothing from the fly, which has left the
    // board by then.
    Board* owner = board;
    launchFlyFlight(*this, {target, true, kImageLinger, [owner, target] {
                                setStateOf(owner, target, CandyState::Idle);
                                target->explode(Reason::BySpecial, false, CandyAndTargetID::None);
                                target->flyTargeted = false;
                            }});
}

// The fly carries another special and drops that special's blast on its target. It does
// not mark the target: another fly may choose the same cell.
void FlyCandySprite::flyCarrying(ExplosionReason carried) {
    Cell* target = getTarget();
    if (!target || !board) {
        return;
    }
    target->flyTargeted = false;
    setStateOf(board, target, CandyState::Reserved);
    Board* owner = board;
    // Without settling or linger the blast falls after 1.0 s, and the image is dropped right
    // behind it.
    launchFlyFlight(*this, {target, false, 0.0f, [owner, target, carried] {
                                setStateOf(owner, target, CandyState::Idle);
                                owner->explodeCandiesSpecially(target->row, target->col, carried,
                                                               true);
                                target->flyTargeted = false;
                            }});
}

FlyCandySprite* flyTakingOff(Board& board, CandySprite* piece) {
    if (!piece->isFlux) {
        return dynamic_cast<FlyCandySprite*>(piece);
    }
    // Cell and face are read while the flux still stands. A flux 83 has colour 3, so its special
    // face may be 53, a fly. With another face the answer is null, although the flux has been
    // replaced by then.
    const std::int32_t r = piece->row;
    const std::int32_t c = piece->col;
    const CandyAndTargetID kind = piece->getType();
    piece->onDeath();
    return dynamic_cast<FlyCandySprite*>(board.addNewCandy(r, c, kind, 0));
}
