// The bonus time after a won level: the moves left become bombs on random candies, one shot
// every 0.2 s flying from the move counter, and every special of the board goes off one
// after another. The converted bombs and the specials wait `Reserved` for that chain, so
// the board is not at rest (and the win is not reported) before the last one has gone off.
#include <vector>

#include "engine/core/Actions.h"
#include "game/base/EffectNode.h"
#include "game/base/Math.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/TargetSink.h"
#include "game/candies/CandySprite.h"
#include "game/candies/SpawnManager.h"

namespace {

constexpr SoundManager::SoundEffect kBonusFlySound = 3;  // bonus_fly.ogg
constexpr int kTargetSparkEffect = 47;
constexpr int kBonusCircleEffect = 48;
constexpr int kBonusShotEffect = 49;
// Where the move counter is on the screen: the shots start below it, the sparks on it.
const engine::Vec2 kCounterPoint{120.0f, 1225.0f};
const engine::Vec2 kShotStart{120.0f, 1200.0f};
constexpr float kShotSpacing = 0.2f;
constexpr float kFirstShot = 0.5f;
constexpr float kShotFlight = 0.2f;
constexpr float kChainStart = 1.0f;
constexpr float kChainInterval = 0.3f;
constexpr float kCircleScale = 1.3f;
constexpr float kShotScale = 2.0f;
constexpr std::uint8_t kShotOpacity = 150;
constexpr std::int32_t kPointsPerShot = 10;

bool isChainSpecial(std::int32_t k) {
    return k == 91 || (k >= 11 && k <= 16) || (k >= 21 && k <= 26) || (k >= 31 && k <= 36) ||
           (k >= 41 && k <= 46);
}

// Pieces of the wanted kinds that nothing covers or holds.
List<CandySprite*> collectFree(const Board& board, bool (*wanted)(std::int32_t)) {
    List<CandySprite*> found;
    board.getAliveCandies2(
        [wanted](CandySprite* piece) {
            const Cell* cell = piece->getCell();
            return wanted(idValue(piece->getType())) && !piece->isCovered() && cell &&
                   !cell->isBlocked();
        },
        found);
    return found;
}

// The target bar of this board's level, or null (a board played without one counts on the
// level alone).
TargetSink* barOf(const Board& board) {
    TargetSink* bar = targetSinkOf(&board);
    return bar && board.level && bar->getLevel() == board.level ? bar : nullptr;
}

std::int32_t shownMoves(const Board& board) {
    if (TargetSink* bar = barOf(board)) {
        return bar->getShownMoves();
    }
    return board.level ? board.level->movesLeft : 0;
}

engine::Node* addTimer(Board& board) {
    engine::Node* timer = engine::Node::create();
    board.effectLayer->addChild(timer);
    return timer;
}

engine::Vec2 screenToBoard(const Board& board, engine::Vec2 point) {
    return board.effectLayer->convertToNodeSpace(point);
}

void showCounterSpark(Board& board) {
    board.showEffect(SpawnManager::getInstance()->createEffect(kTargetSparkEffect, true),
                     screenToBoard(board, kCounterPoint), 1.0f, 1.0f, false);
}

// The sparks and the circle over the move counter while the moves are spent.
void showCounterEffects(Board& board, std::int32_t n) {
    const float spending = kShotSpacing * static_cast<float>(n);
    showCounterSpark(board);
    board.showEffectDelay(SpawnManager::getInstance()->createEffect(kBonusCircleEffect, true),
                          screenToBoard(board, kCounterPoint), kFirstShot, spending, kCircleScale,
                          false);
    SoundManager::playEffectSound(kBonusFlySound);
    Board* owner = &board;
    board.runAction(
        engine::Sequence::create(engine::DelayTime::create(spending + kFirstShot),
                                 engine::CallFunc::create([owner] { showCounterSpark(*owner); })));
}

// One spent move: the candy becomes a bomb of its colour when its shot arrives, and the
// board is the loop's again once every shot and the specials' wait are over.
void spendMove(Board& board, CandySprite* candy, std::int32_t index, float delay, float hold) {
    const std::int32_t kind = 40 + 10 * Math::random(1) + idValue(candy->getType()) % 10;
    Board* owner = &board;
    engine::RefPtr<CandySprite> target(candy);
    auto* shock = engine::CallFunc::create([owner] {
        SoundManager::playEffectSound(kBonusFlySound);
        if (TargetSink* bar = barOf(*owner)) {
            bar->Shock();
        }
    });
    auto* convert = engine::CallFunc::create([owner, target, index, kind] {
        CandySprite* bomb = nullptr;
        // The candy may have gone meanwhile; the move is spent all the same.
        if (owner->isOnBoard(target.get())) {
            bomb = target->convert(toCandyId(kind), false);
        }
        if (TargetSink* bar = barOf(*owner)) {
            bar->notifyDecreaseMove();
            bar->addScore(kPointsPerShot * index);
        } else if (owner->level) {
            owner->level->movesLeft -= 1;
        }
        if (bomb) {
            bomb->state = CandyState::Reserved;
        }
    });
    // Each shot holds the board until its bomb is made and the specials had their time.
    // A ticket, so that a shot whose timer is stopped before it ends releases the board too.
    BoardActivity::Ticket shooting = owner->beginWork(Work::BonusTime);
    auto* release = engine::CallFunc::create([shooting]() mutable { shooting.done(); });
    addTimer(board)->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), shock, engine::DelayTime::create(kShotFlight), convert,
         engine::DelayTime::create(hold), release, engine::RemoveSelf::create()}));
}

void fireShot(Board& board, std::int32_t r, std::int32_t c, float delay) {
    EffectNode* shot = SpawnManager::getInstance()->createEffect(kBonusShotEffect, true);
    if (!shot) {
        return;
    }
    shot->setOpacity(kShotOpacity);
    shot->setScale(kShotScale);
    shot->setVisible(false);
    shot->setPosition(screenToBoard(board, kShotStart));
    board.effectLayer->addChild(shot);
    shot->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::Show::create(),
         engine::CallFunc::create([shot] { shot->showEffect(); }),
         engine::MoveTo::create(kShotFlight, board.getCellCenter(r, c)),
         engine::CallFunc::create([shot] {
             shot->removeFromParent();
             shot->release();  // the reference createEffect kept for the board
         })}));
}

}  // namespace

void Board::startBonusTime() {
    SoundManager::pauseBgMusic();
    Math::random();  // one draw is spent before the lists are made
    List<CandySprite*> specials = collectFree(*this, isChainSpecial);
    List<CandySprite*> candies =
        collectFree(*this, [](std::int32_t k) { return k >= 1 && k <= 6; });
    const std::int32_t m = specials.count();
    const std::int32_t n = std::min(candies.count(), shownMoves(*this));
    if (n > 0) {
        showCounterEffects(*this, n);
    }
    for (CandySprite* special : specials) {
        special->state = CandyState::Reserved;
    }
    addTimer(*this)->runAction(engine::Sequence::create(
        engine::DelayTime::create(kShotSpacing * static_cast<float>(n) + kChainStart),
        engine::CallFunc::create(
            [this] { explodeBombingCandies(nullptr, 0, kChainInterval, true); }),
        engine::RemoveSelf::create()));
    // Each timer holds the loop until every conversion has happened and the specials had
    // their time to wait.
    const float hold = kShotSpacing * static_cast<float>(n - 1) + kFirstShot +
                       kShotSpacing * static_cast<float>(m);
    for (std::int32_t i = 0; i < n; ++i) {
        const float delay = kFirstShot + kShotSpacing * static_cast<float>(i);
        const std::int32_t j = Math::random(candies.count());
        CandySprite* candy = candies[j];
        candies.removeAt(j);
        fireShot(*this, candy->row, candy->col, delay);
        spendMove(*this, candy, i, delay, hold);
    }
}
