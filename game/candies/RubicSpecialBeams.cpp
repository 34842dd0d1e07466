/*
 * Draws the beams and sparks of a colour bomb and applies what each beam does to its target. The
 * bomb first maps its partner's kind to a conversion, then calls showRubicBeam for every target at
 * once and strikeRubicTarget for each as its beam arrives. A strike converts or flashes the piece,
 * then either queues it in the strike's chain or schedules its cell's explosion. The delays are
 * worked out from the target's index and the target count, so the list must not change once the
 * beams have started.
 */
#include "game/candies/RubicSpecialBeams.h"

#include <cmath>

#include "engine/core/Actions.h"
#include "game/base/EffectNode.h"
#include "game/base/Math.h"
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"
#include "game/candies/SpawnManager.h"

namespace {

// This and the growth time have the same values as the constants that drive the strikes in
// RubicCandySprite.cpp. If only one pair changes, beams no longer arrive when their targets are
// struck.
constexpr float kBeamInterval = 0.1f;
constexpr float kBeamGrowth = 0.3f;
constexpr float kStartScale = 0.01f;
// The beam image is 128 units long.
constexpr float kBeamScalePerPoint = 0.0078125f;
constexpr float kStrikeDelay = 0.4f;
// The colour is added to this, so colours 1-6 use effects 73-78, just below the spark's 79.
constexpr int kFirstBeamEffect = 72;
constexpr int kSparkEffect = 79;

float distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

void giveBack(EffectNode* effect) {
    effect->removeFromParent();
    effect->setVisible(false);
    SpawnManager::getInstance()->returnEffect(effect);
}

// Seconds from target `index` being struck until the last target is struck.
float untilLastStrike(const RubicStrike& strike, std::int32_t index) {
    const auto n = static_cast<std::int32_t>(strike.targets.size());
    // With five targets, index 1 waits 0.1 x 3 = 0.3 seconds and index 4, the last, waits none.
    return kBeamInterval * float(n - 1 - index);
}

bool isLine(std::int32_t kind) {
    return (kind >= 11 && kind <= 16) || (kind >= 21 && kind <= 26);
}

std::int32_t convertedKind(RubicConversion conversion, std::int32_t colour) {
    switch (conversion) {
        case RubicConversion::Line:
            // A line target becomes one of two kinds at random: colour 3 gives 13 or 23. The other
            // families are fixed, such as 43 for an LBomb.
            return (Math::random(2) == 0 ? 10 : 20) + colour;
        case RubicConversion::LBomb:
            return 40 + colour;
        case RubicConversion::TBomb:
            return 30 + colour;
        case RubicConversion::Fly:
            return 50 + colour;
        default:
            return 0;
    }
}

// Fly is left out: a target turned into a fly has its cell exploded by delay instead of waiting in
// the chain.
bool joinsChain(RubicConversion conversion) {
    return conversion == RubicConversion::Line || conversion == RubicConversion::LBomb ||
           conversion == RubicConversion::TBomb;
}

void showBeam(const RubicStrike& strike, std::int32_t index, engine::Vec2 target) {
    EffectNode* beam =
        SpawnManager::getInstance()->spawnFiveExplosionEffect(kFirstBeamEffect + strike.colour);
    if (!beam) {
        return;
    }
    // The beam is anchored at its centre, so moving it to the midpoint while it stretches keeps
    // one end on the bomb and brings the other to the target.
    const engine::Vec2 middle{(strike.bomb.x + target.x) / 2, (strike.bomb.y + target.y) / 2};
    beam->setAnchorPoint({0.5f, 0.5f});
    beam->setPosition(strike.bomb);
    beam->setScale(kStartScale, 1.0f);
    beam->setRotation(Math::getRotation(strike.bomb, target) + 90.0f);
    beam->setVisible(true);
    strike.board->effectLayer->addChild(beam);
    beam->showEffect();
    // A length of 256 units gives a scale of 256 / 128 = 2.
    auto* grow = engine::Spawn::create(
        engine::ScaleTo::create(kBeamGrowth, distance(strike.bomb, target) * kBeamScalePerPoint,
                                1.0f),
        engine::MoveTo::create(kBeamGrowth, middle));
    // The three waits add up to 0.3 + 0.1 x (n - 1) seconds for every index, so all beams vanish
    // together as the last target is struck.
    beam->runAction(
        engine::Sequence::create(engine::DelayTime::create(kBeamInterval * float(index)), grow,
                                 engine::DelayTime::create(untilLastStrike(strike, index)),
                                 engine::CallFunc::create([beam] { giveBack(beam); })));
}

void showSpark(const RubicStrike& strike, std::int32_t index, engine::Vec2 target) {
    EffectNode* spark = SpawnManager::getInstance()->spawnFiveExplosionEffect(kSparkEffect);
    if (!spark) {
        return;
    }
    spark->setScale(strike.board->pieceScale);
    spark->setPosition(strike.bomb);
    // Hidden until its turn, or it would sit on the bomb while earlier beams go out.
    spark->setVisible(false);
    strike.board->effectLayer->addChild(spark);
    spark->showEffect();
    spark->runAction(engine::Sequence::create(
        engine::DelayTime::create(kBeamInterval * float(index)), engine::Show::create(),
        engine::MoveTo::create(kBeamGrowth, target),
        engine::CallFunc::create([spark] { giveBack(spark); })));
}

}  // namespace

RubicConversion rubicConversionFor(std::int32_t partnerKind) {
    if (isLine(partnerKind)) {
        return RubicConversion::Line;
    }
    // Kinds 1-6 and 61-66 reach the default, so those partners only choose a colour.
    switch (partnerKind / 10) {
        case 3:
            return RubicConversion::TBomb;
        case 4:
            return RubicConversion::LBomb;
        case 5:
            return RubicConversion::Fly;
        default:
            return RubicConversion::None;
    }
}

void showRubicBeam(const RubicStrike& strike, std::int32_t index) {
    const CandySprite* target = strike.targets[index].get();
    showBeam(strike, index, target->getPosition());
    showSpark(strike, index, target->getPosition());
}

// Row and column are read now, not when the beams started, so the strike works on the cell where
// the target currently is.
void strikeRubicTarget(RubicStrike& strike, std::int32_t index) {
    CandySprite* target = strike.targets[index].get();
    Board* board = strike.board;
    // An earlier blast may have taken the piece since the targets were gathered; the strike's
    // reference keeps the pointer readable, but there is nothing left to hit.
    if (!board->pieces.contains(target) || target->exploded) {
        return;
    }
    const std::int32_t r = target->row;
    const std::int32_t c = target->col;
    Cell* cell = board->getCell(r, c);
    if (!cell) {
        return;
    }
    const float untilLast = untilLastStrike(strike, index);
    const std::int32_t kind = idValue(target->getType());
    // Existing specials of the colour are not converted unless they are flux pieces; they flash
    // and go off as what they are.
    const bool convertible = (kind >= 1 && kind <= 6) || target->isFlux;
    if (strike.conversion != RubicConversion::None && !cell->isBlocked() && convertible) {
        target->convert(toCandyId(convertedKind(strike.conversion, strike.colour)), true);
    } else {
        target->showLighteningEffect(float(index) * strike.pause + kStrikeDelay + untilLast);
    }
    // Read again from the board, so the chain takes whatever stands on the cell after the
    // conversion.
    CandySprite* now = board->getCandy(r, c);
    if (joinsChain(strike.conversion) && now && !cell->isBlocked()) {
        strike.chain.add(now);
    } else {
        // The wait left for the later beams evens out the strike times: with four targets every
        // such cell explodes 0.3 + 0.3 + 0.4 = 1.0 second after the start.
        board->deliverExplosion(cell, ExplosionReason::ByRubic, kStrikeDelay + untilLast);
    }
}
