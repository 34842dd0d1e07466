/*
 * Plays the reveal of a mark: a wobble and a swell in place, then a shrinking flight to the target
 * bar. The level's count drops when the reveal starts, but the target sink is told only when the
 * mark arrives, or at once if there is no effect layer to fly in. onDeath waits until that same
 * end, so the mark stays alive through its animation.
 */
#include "game/candies/MarkCandySprite.h"

#include "engine/core/Actions.h"
#include "game/base/Math.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/candies/ObstacleRules.h"

namespace {

constexpr float kWobbleDegrees = 15.0f;
constexpr float kWobbleTime = 0.3f;
constexpr float kSwellScale = 1.1f;
constexpr float kSwellTime = 0.4f;
constexpr float kFlightScale = 0.5f;
constexpr float kFlightTime = 0.8f;

}  // namespace

MarkCandySprite* MarkCandySprite::create() {
    auto* piece = new MarkCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

bool MarkCandySprite::explodeSelf(ExplosionReason, CandyAndTargetID) {
    if (state == CandyState::Exploding) {
        return false;
    }
    state = CandyState::Exploding;
    SoundManager::playEffectSound(obstacle::kMarkClearedSound);
    obstacle::lowerFirstTarget(board);
    // The first turn goes to a random side and the second undoes it, so the mark ends at its
    // starting angle.
    const float side = Math::random(2) ? -1.0f : 1.0f;
    const float scale = board ? board->pieceScale : 1.0f;
    runAction(
        engine::Sequence::create(engine::RotateBy::create(kWobbleTime, kWobbleDegrees * side),
                                 engine::RotateBy::create(kWobbleTime, -kWobbleDegrees * side),
                                 engine::ScaleTo::create(kSwellTime, scale * kSwellScale),
                                 engine::CallFunc::create([this] { flyToTargetBar(); })));
    return true;
}

// The mark leaves the mark layer, which lies under the pieces, for the effect layer so
// that its flight passes over the board. Moving it ends the actions it runs, so the
// flight starts anew in its new parent.
void MarkCandySprite::flyToTargetBar() {
    // Without a layer to fly in, the arrival steps run immediately, so the unit is still reported.
    if (!board || !board->effectLayer) {
        obstacle::notifyTargetUsed(board, 0);
        onDeath();
        setVisible(false);
        return;
    }
    // Removing the mark drops its parent's reference; this extra one keeps it alive until the
    // effect layer holds it.
    retain();
    removeFromParent();
    board->effectLayer->addChild(this);
    release();
    const float scale = board->pieceScale * kFlightScale;
    auto* arrive = engine::CallFunc::create([this] {
        obstacle::notifyTargetUsed(nullptr, 0);
        onDeath();
        setVisible(false);
    });
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(kFlightTime, scale),
                              engine::MoveTo::create(kFlightTime, obstacle::targetPoint(*board))),
        arrive));
}
