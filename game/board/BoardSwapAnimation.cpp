// The four swap animations. Each marks its pieces busy, so the turn loop waits, and sets
// them idle (or calls its completion) when it ends.

#include "engine/core/Actions.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"

namespace {

constexpr float kSwapTime = 0.12f;
// The moved piece waits this long after arriving, so a swap reports its end at about 0.12 + 0.1 =
// 0.22 s.
constexpr float kSwapSettle = 0.1f;
constexpr float kShakeTime = 0.06f;
constexpr float kShake = 3.0f;
constexpr int kNoSwapSound = 53;

}  // namespace

// Only the sprites travel here: row and col keep their old values, and nothing in this method sets
// the pieces idle again. The completion has to do both, as finishSwap does through
// swapCandiesInternal and afterPlaySwap.
void Board::playSwapAnimation(CandySprite* a, CandySprite* b, Callback done) {
    using namespace engine;
    const Vec2 from = getCellCenter(a->row, a->col);
    const Vec2 to = getCellCenter(b->row, b->col);
    a->state = CandyState::Busy;
    b->state = CandyState::Busy;
    // The completion hangs on one piece only, so it runs once. This sequence is the longer of the
    // two, 0.22 s against 0.12 s, so b has reached its cell by then.
    a->runAction(Sequence::create(MoveTo::create(kSwapTime, to), DelayTime::create(kSwapSettle),
                                  CallFunc::create(std::move(done))));
    b->runAction(MoveTo::create(kSwapTime, from));
    showParticleConvertEfx(from, to, 0, kSwapTime, 0);
}

void Board::playNoSwapAnimation(CandySprite* a, CandySprite* b, Callback done) {
    using namespace engine;
    SoundManager::playEffectSound(kNoSwapSound);
    const Vec2 from = getCellCenter(a->row, a->col);
    const Vec2 to = getCellCenter(b->row, b->col);
    a->state = CandyState::Busy;
    b->state = CandyState::Busy;
    // Both pieces go out and back in 0.24 s and end on the centres they started from, so the
    // completion has no cells to exchange, only states to reset.
    a->runAction(Sequence::create(MoveTo::create(kSwapTime, to), MoveTo::create(kSwapTime, from),
                                  CallFunc::create(std::move(done))));
    b->runAction(Sequence::create(MoveTo::create(kSwapTime, from), MoveTo::create(kSwapTime, to)));
    showParticleConvertEfx(from, to, 0, kSwapTime, 0);
    showParticleConvertEfx(to, from, kSwapTime, kSwapTime, 0);
}

// Only a travels; b stays where it is but is marked busy too, so nothing else picks it up before
// the completion settles what becomes of both.
void Board::playMergeAnimation(CandySprite* a, CandySprite* b, Callback done) {
    using namespace engine;
    a->state = CandyState::Busy;
    b->state = CandyState::Busy;
    a->runAction(Sequence::create(MoveTo::create(kSwapTime, getCellCenter(b->row, b->col)),
                                  CallFunc::create(std::move(done))));
}

void Board::playNoMoveAnimation(CandySprite* piece) {
    using namespace engine;
    // Busy also makes isAtRest false, so another touch cannot start a second shake on top of this
    // one.
    piece->state = CandyState::Busy;
    // The four offsets add up to zero, (3, 3) + (-3, -3) + (-3, 3) + (3, -3), so the piece ends
    // exactly where it began after 0.24 s. Being relative, they suit a 2 x 2 piece as well, whose
    // centre is not a cell centre.
    piece->runAction(
        Sequence::create(MoveBy::create(kShakeTime, {kShake, kShake}),
                         MoveBy::create(kShakeTime, {-kShake, -kShake}),
                         MoveBy::create(kShakeTime, {-kShake, kShake}),
                         MoveBy::create(kShakeTime, {kShake, -kShake}),
                         CallFunc::create([piece] { piece->state = CandyState::Idle; })));
}
