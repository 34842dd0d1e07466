/*
 * Wears a pot down by lowering its type one step per hit, and goes through the death steps only
 * for the last layer or a cannon shot.
 */
#include "game/candies/PotCandySprite.h"

#include "game/base/SoundManager.h"
#include "game/candies/ObstacleRules.h"

PotCandySprite* PotCandySprite::create() {
    auto* piece = new PotCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

bool PotCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID) {
    // A 99 becomes 98, then 97, and the third hit falls through to the destruction below.
    if (reason != ExplosionReason::ByCannon && idValue(type) >= 98) {
        playExplosionAnimation(true);
        obstacle::addScore(board);
        setType(toCandyId(idValue(type) - 1));
        SoundManager::playEffectSound(obstacle::kStoneCracksSound);
        return false;
    }
    if (state == CandyState::Exploding) {
        return false;
    }
    state = CandyState::Exploding;
    onDeath();
    exploded = true;
    playExplosionAnimation(true);
    obstacle::addScore(board);
    SoundManager::playEffectSound(obstacle::kStoneDestroySound);
    return true;
}
