/*
 * Sets off a colour bomb, either against one colour or, for two bombs together, against the whole
 * board. explodeSelf gathers the targets into a shared RubicStrike, starts the beams, and runs one
 * timeline that strikes the targets in turn, then starts the chain and ends the bomb.
 * explodeWithFiveCandy instead gives each cell its own timer, delayed by its distance from the
 * bomb. Both hold the board in its animating state until their closing step puts it back to play,
 * and both hang their timers on the board's effect layer.
 */
#include "game/candies/RubicCandySprite.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Actions.h"
#include "game/base/EffectNode.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/board/Level.h"
#include "game/candies/RubicSpecialBeams.h"
#include "game/candies/SpawnManager.h"

namespace {

using Reason = ExplosionReason;

constexpr int kMatchLampSound = 50;
constexpr int kMatchLampAndLampSound = 51;
constexpr int kGlowEffect = 45;
constexpr int kBurstEffect = 46;
constexpr int kBombAndBombEffect = 51;
constexpr float kGlowScale = 1.5f;
constexpr float kBurstLifetime = 1.0f;
constexpr float kBeamInterval = 0.1f;
constexpr float kBeamGrowth = 0.3f;
constexpr float kChainDelay = 0.4f;
constexpr float kSpecialPause = 0.3f;
constexpr float kBoardClearLifetime = 2.0f;
constexpr float kBoardClearStart = 1.2f;
constexpr float kBoardClearStep = 0.1f;

// Runs the work once after the delay, on a throwaway node that removes itself afterwards. The node
// lives on the effect layer, so the delay does not depend on the piece that asked for it.
void runAfter(Board* board, float delay, std::function<void()> work) {
    engine::Node* timer = engine::Node::create();
    board->effectLayer->addChild(timer);
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                              engine::CallFunc::create(std::move(work)),
                                              engine::RemoveSelf::create()));
}

// The pieces the beams strike: every piece of the colour, in reading order, that nothing
// shields.
void collectTargets(RubicStrike& strike) {
    List<CandySprite*> found;
    Board* board = strike.board;
    board->getAliveCandies2(
        [&strike](CandySprite* piece) {
            const Cell* cell = piece->getCell();
            return matchColor(idValue(piece->getType())) == strike.colour && !piece->isCovered() &&
                   cell && !cell->isFrozen;
        },
        found);
    // The strike's own references are taken here, since the list holds bare pointers.
    for (CandySprite* piece : found) {
        strike.targets.emplace_back(piece);
    }
}

// The glow over the bomb while the beams strike; it goes when the last one has struck.
EffectNode* showGlow(Board* board, engine::Vec2 at) {
    // May be null, in which case the strike goes on without a glow; the closing step tests for
    // that too.
    EffectNode* glow = SpawnManager::getInstance()->spawnEffect(kGlowEffect);
    if (glow) {
        glow->setPosition(at);
        glow->setScale(board->getScale() * kGlowScale);
        glow->setVisible(true);
        board->effectLayer->addChild(glow);
        glow->showEffect();
    }
    return glow;
}

}  // namespace

RubicCandySprite* RubicCandySprite::create() {
    auto* piece = new RubicCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void RubicCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showLayoutLook("Effect/candy_init_six.csb");
}

// Answers true only when the bomb really goes off. The sound comes before the tests, so it is
// heard for a refused hit as well.
bool RubicCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID) {
    SoundManager::playEffectSound(kMatchLampSound);
    if (exploded || !board) {
        return false;
    }
    if (reason != Reason::ByDefault) {
        // Blasts and neighbours do not destroy a colour bomb.
        state = CandyState::Idle;
        return false;
    }
    // Going off: nothing else may set it off a second time meanwhile.
    state = CandyState::Exploding;
    exploded = true;
    board->turnState = Board::StateAnimating;
    // Without a partner the level picks a colour, so the bomb still has something to strike. With
    // no level the partner stays None.
    if (partnerType == CandyAndTargetID::None && board->level) {
        partnerType = toCandyId(board->level->generateNewColor());
    }
    auto strike = std::make_shared<RubicStrike>();
    strike->board = board;
    strike->bomb = getPosition();
    // The last digit of a kind is its colour and the tens give the family: partner 34 means colour
    // 4 with TBomb conversion, partner 4 means colour 4 with none.
    strike->colour = idValue(partnerType) % 10;
    strike->conversion = rubicConversionFor(idValue(partnerType));
    const bool specials = strike->conversion == RubicConversion::Line ||
                          strike->conversion == RubicConversion::LBomb ||
                          strike->conversion == RubicConversion::TBomb;
    // Flies are converted too but get no pause, because they do not join the chain.
    strike->pause = specials ? kSpecialPause : 0.0f;
    collectTargets(*strike);
    const auto n = static_cast<std::int32_t>(strike->targets.size());
    // The beams are started together here and each waits out its own delay, in step with the
    // timeline below.
    for (std::int32_t i = 0; i < n; ++i) {
        showRubicBeam(*strike, i);
    }
    EffectNode* glow = showGlow(board, strike->bomb);

    // One timeline strikes the targets in order and then finishes, so the chain sees
    // every special the last beam made.
    engine::RefPtr<RubicCandySprite> self(this);
    std::vector<engine::FiniteTimeAction*> steps;
    // Strike i falls at 0.3 + 0.1 x i seconds, when its beam has just grown: three targets are
    // struck at 0.3, 0.4 and 0.5. With no targets the closing step comes after 0.2 seconds.
    steps.push_back(engine::DelayTime::create(n > 0 ? kBeamGrowth : kBeamGrowth - kBeamInterval));
    for (std::int32_t i = 0; i < n; ++i) {
        if (i > 0) {
            steps.push_back(engine::DelayTime::create(kBeamInterval));
        }
        steps.push_back(engine::CallFunc::create([strike, i] { strikeRubicTarget(*strike, i); }));
    }
    // The captured self keeps the bomb's object alive until onDeath has run, and the shared strike
    // does the same for the target list and the chain.
    steps.push_back(engine::CallFunc::create([strike, glow, self] {
        Board* owner = strike->board;
        if (glow) {
            // Taken off its parent before it goes back to the pool, so that the next user can add
            // it elsewhere.
            glow->removeFromParent();
            glow->setVisible(false);
            SpawnManager::getInstance()->returnEffect(glow);
        }
        owner->showEffect(SpawnManager::getInstance()->spawnEffect(kBurstEffect), strike->bomb,
                          kBurstLifetime, 1.0f);
        owner->explodeBombingCandies(&strike->chain, kChainDelay, strike->pause, false);
        owner->turnState = Board::StatePlay;
        self->onDeath();
    }));
    steps.push_back(engine::RemoveSelf::create());
    engine::Node* timer = engine::Node::create();
    board->effectLayer->addChild(timer);
    timer->runAction(engine::Sequence::create(steps));
    return true;
}

void RubicCandySprite::explodeWithFiveCandy(CandySprite* other) {
    if (!board) {
        return;
    }
    // Board, row and column are copied before onDeath, so nothing after it has to read them from
    // this piece.
    Board* owner = board;
    SoundManager::playEffectSound(kMatchLampAndLampSound);
    owner->showEffect(SpawnManager::getInstance()->spawnEffect(kBombAndBombEffect), getPosition(),
                      kBoardClearLifetime, 1.0f);
    const std::int32_t r0 = row;
    const std::int32_t c0 = col;
    // Both bombs are marked and ended here, before the cells are scheduled, rather than through
    // explodeSelf.
    exploded = true;
    onDeath();
    if (other) {
        other->exploded = true;
        other->onDeath();
    }
    owner->turnState = Board::StateAnimating;
    runAfter(owner, kBoardClearLifetime, [owner] { owner->turnState = Board::StatePlay; });
    // The whole board goes, from the bomb outwards.
    for (std::int32_t r = 0; r < owner->rows; ++r) {
        for (std::int32_t c = 0; c < owner->cols; ++c) {
            Cell* cell = owner->getCell(r, c);
            if (!cell) {
                continue;
            }
            // The wave is round, by straight-line distance in cells: the bomb's own cell goes at
            // 1.2 seconds, a cell 3 rows and 4 columns away at 1.2 + 0.1 x 5 = 1.7.
            const float away = std::hypot(float(r - r0), float(c - c0));
            runAfter(owner, kBoardClearStart + kBoardClearStep * away,
                     [cell] { cell->explode(Reason::BySpecial, false, CandyAndTargetID::None); });
        }
    }
}
