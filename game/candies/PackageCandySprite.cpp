#include "game/candies/PackageCandySprite.h"

#include "game/base/EffectNode.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/candies/ObstacleRules.h"
#include "game/candies/SpawnManager.h"

namespace {

constexpr int kFreezeEffect = 18;
constexpr float kFreezeLifetime = 1.2f;
constexpr float kOpenLifetime = 1.0f;

}  // namespace

PackageCandySprite* PackageCandySprite::create() {
    auto* piece = new PackageCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void PackageCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showTransparentBase();
    addLookLayout("Effect/candy_init_package_candy.csb");
    timeline = lookTimeline();
    timeline->playAnimation("normal", true);
}

bool PackageCandySprite::explode(ExplosionReason reason, CandyAndTargetID by) {
    if (!owner || state == CandyState::Exploding) {
        return false;
    }
    return explodeSelf(reason, by);
}

bool PackageCandySprite::explodeSelf(ExplosionReason, CandyAndTargetID) {
    // An opened package is done: a second hit of the same cascade finds nothing to open.
    if (state == CandyState::Exploding) {
        return false;
    }
    state = CandyState::Exploding;
    if (CandySprite* piece = owner) {
        obstacle::addScore(board);
        piece->cover = piece->remainingCover(this);
        piece->wrapped = piece->wrapped - 1;
        if (board) {
            board->showEffect(SpawnManager::getInstance()->spawnCandyExplosionEffect(
                                  ExplosionAnimType::Candy, CandyAndTargetID::Package),
                              piece->getPosition(), kOpenLifetime, 1.0f);
        }
        owner = nullptr;
    }
    onDeath();  // off its piece; the factory lets it go a little later
    exploded = true;
    SoundManager::playEffectSound(obstacle::kGooBombTransformSound);
    return true;
}

void PackageCandySprite::decreaseDepth() {
    static constexpr const char* kCountdown[] = {"third", "second", "first"};
    if (depth >= 2 && depth <= kStartDepth) {
        if (timeline) {
            timeline->playAnimation(kCountdown[depth - 2], false);
        }
        depth -= 1;
        return;
    }
    if (depth <= 1) {
        freezeOwnerCell();
        explodeSelf(ExplosionReason::BySpecial, CandyAndTargetID::None);
    }
}

// The frost grows in under the opening package: it is on the cell at once (the piece is
// caught) and shows when the freezing effect ends. Frost broken meanwhile is still a valid
// object then: a dead piece outlives the effect.
void PackageCandySprite::freezeOwnerCell() {
    Cell* cell = owner ? owner->getCell() : nullptr;
    if (!board || !cell) {
        return;
    }
    const engine::Vec2 at = owner->getPosition();
    cell->isFrozen = true;
    CandySprite* frost =
        board->addOverlayPiece(*cell, CandyAndTargetID::Frozen, board->frozenLayer);
    if (!frost) {
        return;
    }
    frost->setPosition(at);
    frost->setVisible(false);
    board->showEffect(SpawnManager::getInstance()->spawnEffect(kFreezeEffect), at, kFreezeLifetime,
                      1.0f, true, [frost] { frost->setVisible(true); });
}
