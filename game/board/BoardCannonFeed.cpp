// An exploding plain candy may feed a cannon of its colour: a copy of it flies into the
// cannon and charges it, in place of the candy's own burst and points.
#include "engine/content/ParticleSystem.h"
#include "engine/core/Actions.h"
#include "game/base/EffectNode.h"
#include "game/base/FLySplineAction1.h"
#include "game/base/Math.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/board/TargetSink.h"
#include "game/candies/CannonCandySprite.h"
#include "game/candies/SpawnManager.h"

namespace {

constexpr const char* kTrail = "Effect/particle/particle_fly_bombing_background_0.plist";
constexpr int kTrailZ = -1000;
constexpr float kTrailScale = 1.5f;
constexpr float kFlight = 1.5f;
constexpr float kSettle = 0.2f;
constexpr std::int32_t kFeedScore = 50;
constexpr int kBurstEffect = 17;
constexpr float kBurstLifetime = 2.0f;
constexpr int kChargeEffect = 69;
constexpr float kChargeEffectScale = 1.5f;
constexpr float kChargeEffectLifetime = 1.0f;

bool isCannonFor(const CandySprite* piece, std::int32_t colour) {
    const std::int32_t kind = piece ? idValue(piece->getType()) : 0;
    return kind >= 71 && kind <= 76 && kind % 10 == colour && !piece->isCovered() &&
           piece->state == CandyState::Idle;
}

// The cannon on (r, c) when it may take a candy of `colour` there, else null.
CannonCandySprite* cannonAt(const Board& board, std::int32_t r, std::int32_t c,
                            std::int32_t colour) {
    const Cell* cell = board.getCell(r, c);
    if (!cell || cell->isHole || cell->isBlocked()) {
        return nullptr;
    }
    CandySprite* piece = board.getCandy(r, c);
    return isCannonFor(piece, colour) ? dynamic_cast<CannonCandySprite*>(piece) : nullptr;
}

bool anyCannonFor(const Board& board, std::int32_t colour) {
    for (std::int32_t r = 0; r < board.rows; ++r) {
        for (std::int32_t c = 0; c < board.cols; ++c) {
            if (cannonAt(board, r, c, colour)) {
                return true;
            }
        }
    }
    return false;
}

// The first cannon that may take a candy of `colour`, visiting every cell once from a
// random start in row-major order and wrapping at the end. Boards without such a cannon
// (nearly all of them) answer before drawing the start, so the candies exploding there
// leave the random sequence of the rest of the game as it was.
CannonCandySprite* findCannon(const Board& board, std::int32_t colour) {
    if (!anyCannonFor(board, colour)) {
        return nullptr;
    }
    const std::int32_t cells = board.rows * board.cols;
    const std::int32_t startRow = Math::random(board.rows);
    const std::int32_t startCol = Math::random(board.cols);
    const std::int32_t start = startRow * board.cols + startCol;
    for (std::int32_t visit = 0; visit < cells; ++visit) {
        const std::int32_t index = (start + visit) % cells;
        if (CannonCandySprite* cannon =
                cannonAt(board, index / board.cols, index % board.cols, colour)) {
            return cannon;
        }
    }
    return nullptr;
}

CandySprite* makeFlyingCopy(Board& board, CandyAndTargetID kind, engine::Vec2 at) {
    CandySprite* copy = SpawnManager::getInstance()->spawnCandySprite(kind, &board, 1);
    if (engine::ParticleSystem* trail = engine::ParticleSystem::create(kTrail)) {
        const engine::Size size = copy->getContentSize();
        trail->setPositionType(engine::ParticleSystem::PositionType::Free);
        trail->setPosition(size.width / 2, size.height / 2);
        trail->setScale(kTrailScale);
        copy->addChild(trail, kTrailZ);
    }
    copy->setPosition(at);
    copy->setScale(board.pieceScale);
    board.effectLayer->addChild(copy);
    return copy;
}

// The spark that lights up on the cannon for a second. The board times it: a cannon that
// fires meanwhile leaves the scene, where its own actions would never run.
void showChargeSpark(Board& board, CannonCandySprite* cannon) {
    EffectNode* spark = SpawnManager::getInstance()->spawnEffect(kChargeEffect);
    if (!spark) {
        return;
    }
    const engine::Size size = cannon->getContentSize();
    spark->setPosition(size.width / 2, size.height / 2);
    spark->setScale(kChargeEffectScale);
    spark->setVisible(true);
    cannon->addChild(spark);
    spark->showEffect();
    engine::RefPtr<CannonCandySprite> holder(cannon);
    engine::Node* timer = engine::Node::create();
    board.effectLayer->addChild(timer);
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(kChargeEffectLifetime),
                                              engine::CallFunc::create([spark, holder] {
                                                  spark->removeFromParent();
                                                  SpawnManager::getInstance()->returnEffect(spark);
                                              }),
                                              engine::RemoveSelf::create()));
}

void arriveAtCannon(Board& board, CannonCandySprite* cannon, CandySprite* copy,
                    CandyAndTargetID kind) {
    copy->removeFromParent();
    SpawnManager::getInstance()->dropPieceReference(copy);
    // A cannon that fired while the copy was in the air has nothing left to charge.
    if (!board.isOnBoard(cannon)) {
        return;
    }
    cannon->hit();
    if (EffectNode* burst = SpawnManager::getInstance()->spawnEffect(kBurstEffect)) {
        burst->setColorIndex(idValue(kind));
        board.showEffect(burst, cannon->getPosition(), kBurstLifetime, 1.0f);
    }
    if (TargetSink* bar = targetSinkOf(&board)) {
        bar->addScore(kFeedScore);
    }
    board.showScoreLabel(kFeedScore, cannon->getPosition(), idValue(cannon->getType()) % 10);
    board.praiseScore += kFeedScore;
    showChargeSpark(board, cannon);
}

engine::FiniteTimeAction* growAndShrink(float pieceScale) {
    return engine::Sequence::create(engine::ScaleTo::create(0.4f, pieceScale * 1.5f),
                                    engine::ScaleTo::create(0.4f, pieceScale * 2.1f),
                                    engine::ScaleTo::create(0.5f, pieceScale * 2.1f),
                                    engine::ScaleTo::create(0.2f, pieceScale * 1.2f));
}

}  // namespace

bool CandySprite::hitRandomCannon() {
    const CandyAndTargetID kind = getType();
    const std::int32_t value = idValue(kind);
    if (value < 1 || value > 6 || !board) {
        return false;
    }
    CannonCandySprite* cannon = findCannon(*board, value);
    if (!cannon) {
        return false;
    }
    Board* owner = board;
    const engine::Vec2 from = getPosition();
    const engine::Vec2 to = cannon->getPosition();
    CandySprite* copy = makeFlyingCopy(*owner, kind, from);
    // The copy only carries a charge: the candy has left its cell already and the cannon
    // never moves, so the board goes on falling and matching while it flies. Holding the
    // turn instead froze the board for the whole flight after every match that fed a
    // cannon, and a cascade on a board of cannons took half a minute. The cannon fires
    // only at rest, so it still waits for every charge on its way.
    BoardActivity::Ticket inAir = owner->beginWork(Work::Feed);
    engine::FiniteTimeAction* path = FLySplineAction1::create(kFlight, from, to);
    if (!path) {
        path = engine::MoveTo::create(kFlight, to);
    }
    engine::RefPtr<CannonCandySprite> target(cannon);
    copy->runAction(engine::Sequence::create(
        engine::Spawn::create(path, growAndShrink(owner->pieceScale)),
        engine::MoveTo::create(kSettle, to),
        engine::CallFunc::create([owner, target, copy, kind, inAir]() mutable {
            arriveAtCannon(*owner, target.get(), copy, kind);
            inAir.done();
        })));
    return true;
}
