// The four swap animations. Each marks its pieces busy, so the turn loop waits, and sets
// them idle (or calls its completion) when it ends.

#include "engine/core/Actions.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"

namespace {

constexpr float kSwapTime = 0.12f;
constexpr float kSwapSettle = 0.1f;
constexpr float kShakeTime = 0.06f;
constexpr float kShake = 3.0f;
constexpr int kNoSwapSound = 53;

}  // namespace

// Whatever the two pieces were doing (a hint's wiggle, the end of a bounce), the swap
// starts them from their own cell centres, so they end exactly on the other's.
void Board::startSwapMotion(CandySprite* a, CandySprite* b) {
    a->stopAllActions();
    b->stopAllActions();
    a->setPosition(getCellCenter(a->row, a->col));
    b->setPosition(getCellCenter(b->row, b->col));
    a->state = CandyState::Busy;
    b->state = CandyState::Busy;
}

// The completion runs on a board timer holding both pieces, not on a piece's own action,
// so it runs even if a piece leaves the scene meanwhile.
void Board::afterSwapMotion(CandySprite* a, CandySprite* b, float seconds, Callback done) {
    engine::RefPtr<CandySprite> keepA(a);
    engine::RefPtr<CandySprite> keepB(b);
    engine::Node* timer = engine::Node::create();
    effectLayer->addChild(timer);
    timer->runAction(engine::Sequence::create(
        engine::DelayTime::create(seconds),
        engine::CallFunc::create([keepA, keepB, done = std::move(done)] { done(); }),
        engine::RemoveSelf::create()));
}

void Board::playSwapAnimation(CandySprite* a, CandySprite* b, Callback done) {
    using namespace engine;
    startSwapMotion(a, b);
    const Vec2 from = getCellCenter(a->row, a->col);
    const Vec2 to = getCellCenter(b->row, b->col);
    a->runAction(MoveTo::create(kSwapTime, to));
    b->runAction(MoveTo::create(kSwapTime, from));
    afterSwapMotion(a, b, kSwapTime + kSwapSettle, std::move(done));
    showParticleConvertEfx(from, to, 0, kSwapTime, 0);
}

void Board::playNoSwapAnimation(CandySprite* a, CandySprite* b, Callback done) {
    using namespace engine;
    SoundManager::playEffectSound(kNoSwapSound);
    startSwapMotion(a, b);
    const Vec2 from = getCellCenter(a->row, a->col);
    const Vec2 to = getCellCenter(b->row, b->col);
    a->runAction(Sequence::create(MoveTo::create(kSwapTime, to), MoveTo::create(kSwapTime, from)));
    b->runAction(Sequence::create(MoveTo::create(kSwapTime, from), MoveTo::create(kSwapTime, to)));
    afterSwapMotion(a, b, 2 * kSwapTime, std::move(done));
    showParticleConvertEfx(from, to, 0, kSwapTime, 0);
    showParticleConvertEfx(to, from, kSwapTime, kSwapTime, 0);
}

void Board::playMergeAnimation(CandySprite* a, CandySprite* b, Callback done) {
    using namespace engine;
    startSwapMotion(a, b);
    a->runAction(MoveTo::create(kSwapTime, getCellCenter(b->row, b->col)));
    afterSwapMotion(a, b, kSwapTime, std::move(done));
}

void Board::playNoMoveAnimation(CandySprite* piece) {
    using namespace engine;
    piece->state = CandyState::Busy;
    piece->runAction(
        Sequence::create(MoveBy::create(kShakeTime, {kShake, kShake}),
                         MoveBy::create(kShakeTime, {-kShake, -kShake}),
                         MoveBy::create(kShakeTime, {-kShake, kShake}),
                         MoveBy::create(kShakeTime, {kShake, -kShake}),
                         CallFunc::create([piece] { piece->state = CandyState::Idle; })));
}
