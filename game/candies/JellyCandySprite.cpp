/*
 * Thins a layered jelly hit by hit, and runs the final removal once, guarded by the Exploding
 * state.
 */
#include "game/candies/JellyCandySprite.h"

#include "game/candies/ObstacleRules.h"

JellyCandySprite* JellyCandySprite::create() {
    auto* piece = new JellyCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

bool JellyCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID) {
    // Layers left: 140 gives 2 and 139 gives 1. A cannon shot counts as 1, which skips the
    // thinning branch.
    const std::int32_t strength = reason == ExplosionReason::ByCannon ? 1 : idValue(type) - 138;
    if (strength >= 2) {
        playExplosionAnimation(true);
        obstacle::addScore(board);
        setType(toCandyId(idValue(type) - 1));
        return true;
    }
    if (state == CandyState::Exploding) {
        return false;
    }
    state = CandyState::Exploding;
    obstacle::addScore(board);
    playExplosionAnimation(true);
    onDeath();
    exploded = true;
    return true;
}
