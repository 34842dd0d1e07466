/*
 * Takes a two-stage overlay off in steps: kind 135 hit by anything but a cannon scores and drops
 * to 134 without entering Exploding, so a later hit can still run the final removal, which happens
 * once.
 */
#include "game/candies/GardenCandySprite.h"

#include "game/candies/ObstacleRules.h"

GardenCandySprite* GardenCandySprite::create() {
    auto* piece = new GardenCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

bool GardenCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID) {
    if (reason != ExplosionReason::ByCannon && idValue(type) == 135) {
        playExplosionAnimation(true);
        obstacle::addScore(board);
        setType(toCandyId(134));
        return false;
    }
    if (state == CandyState::Exploding) {
        return false;
    }
    state = CandyState::Exploding;
    obstacle::addScore(board);
    onDeath();
    exploded = true;
    playExplosionAnimation(true);
    return true;
}
