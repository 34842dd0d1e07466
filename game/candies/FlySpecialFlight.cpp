#include "game/candies/FlySpecialFlight.h"

#include <vector>

#include "engine/core/Actions.h"
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/EffectNode.h"
#include "game/flow/FLySplineAction1.h"
#include "game/flow/SoundManager.h"

namespace {

constexpr float kFlightSeconds = 1.0f;
constexpr float kSettleSeconds = 0.2f;
constexpr float kImageScale = 1.2f;
constexpr int kMatchButterflySound = 48;

// The fly's image; a node without a look when its effect is missing, so the rules still
// run their course.
engine::Node* flyImage(const CandySprite& fly, bool& pooled) {
    EffectNode* effect = SpawnManager::getInstance()->spawnCandyExplosionEffect(
        ExplosionAnimType::Candy, fly.getType());
    pooled = effect != nullptr;
    if (effect) {
        effect->setVisible(true);
        effect->showEffect();
        return effect;
    }
    engine::Node* node = engine::Node::create();
    node->retain();  // owned like an effect handed out by the pool
    return node;
}

void dropImage(engine::Node* image, bool pooled) {
    image->removeFromParent();
    if (pooled) {
        image->setVisible(false);
        SpawnManager::getInstance()->returnEffect(static_cast<EffectNode*>(image));
    } else {
        image->release();
    }
}

}  // namespace

void launchFlyFlight(const CandySprite& fly, FlyFlight flight) {
    Board* board = fly.board;
    if (!board || !flight.target) {
        return;
    }
    bool pooled = false;
    engine::Node* image = flyImage(fly, pooled);
    const engine::Vec2 from = fly.getPosition();
    const engine::Vec2 to = board->getCellCenter(flight.target->row, flight.target->col);
    image->setPosition(from);
    image->setScale(board->pieceScale * kImageScale);
    board->effectLayer->addChild(image);
    board->turnState = Board::StateAnimating;
    ++board->flyingCount;
    SoundManager::playEffectSound(kMatchButterflySound);

    std::vector<engine::FiniteTimeAction*> steps;
    if (auto* path = FLySplineAction1::create(kFlightSeconds, from, to)) {
        steps.push_back(path);
    } else {
        steps.push_back(engine::MoveTo::create(kFlightSeconds, to));
    }
    if (flight.settle) {
        steps.push_back(engine::MoveTo::create(kSettleSeconds, to));
    }
    steps.push_back(engine::CallFunc::create(std::move(flight.arrive)));
    if (flight.linger > 0) {
        steps.push_back(engine::DelayTime::create(flight.linger));
    }
    steps.push_back(engine::CallFunc::create([image, pooled] { dropImage(image, pooled); }));
    image->runAction(engine::Sequence::create(steps));
}
