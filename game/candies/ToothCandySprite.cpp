#include "game/candies/ToothCandySprite.h"

#include "game/board/Board.h"
#include "game/candies/ObstacleRules.h"
#include "game/candies/SpawnManager.h"

namespace {

constexpr int kLayerBreakEffect = 20;
constexpr int kHolderGoneEffect = 21;
constexpr float kEffectLifetime = 1.0f;

}  // namespace

ToothCandySprite* ToothCandySprite::create() {
    auto* piece = new ToothCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

bool ToothCandySprite::explode(ExplosionReason reason, CandyAndTargetID by) {
    if (!owner || state == CandyState::Exploding) {
        return false;
    }
    return explodeSelf(reason, by);
}

bool ToothCandySprite::explodeSelf(ExplosionReason, CandyAndTargetID) {
    // Once gone the holder no longer covers anything; a late hit from the same cascade
    // must not take a layer from the freed piece.
    if (!owner || state == CandyState::Exploding) {
        return false;
    }
    CandySprite* piece = owner;
    piece->toothLayers = piece->toothLayers - 1;
    const engine::Vec2 at = piece->getPosition();
    SpawnManager* factory = SpawnManager::getInstance();
    if (layers < 2) {
        state = CandyState::Exploding;
        layers -= 1;
        if (board) {
            board->showEffect(factory->spawnEffect(kHolderGoneEffect), at, kEffectLifetime, 1.0f);
        }
        piece->cover = piece->remainingCover(this);
        owner = nullptr;
        obstacle::addScore(board);
        onDeath();  // leaves the piece; the factory lets it go a little later
        exploded = true;
        return true;
    }
    layers -= 1;
    setType(toCandyId(idValue(type) - 1));
    obstacle::addScore(board);
    if (board) {
        board->showEffect(factory->spawnEffect(kLayerBreakEffect), at, kEffectLifetime, 1.0f);
    }
    return true;
}
