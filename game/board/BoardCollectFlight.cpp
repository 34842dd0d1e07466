/*
 * Supplies the steps a collection flight is put together from: an image to move, a timer for later
 * steps, the point to fly to and the target to count. Each image from addImage should end in
 * dropImage with the same flag, because that flag decides between the pool and a release. Images
 * and timers both hang on the board's effectLayer.
 */
#include "game/board/BoardCollectFlight.h"

#include <algorithm>

#include "engine/core/Actions.h"
#include "game/base/EffectNode.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/TargetCollection.h"
#include "game/candies/SpawnManager.h"

namespace collectflight {

engine::Node* addImage(Board& board, CandyAndTargetID kind, engine::Vec2 at, float scale,
                       bool& pooled) {
    EffectNode* effect =
        SpawnManager::getInstance()->spawnCandyExplosionEffect(ExplosionAnimType::Candy, kind);
    engine::Node* image = effect;
    pooled = effect != nullptr;
    if (effect) {
        effect->setVisible(true);
        effect->showEffect();
    } else {
        image = engine::Node::create();
        image->retain();  // owned like an effect handed out by the pool
    }
    image->setPosition(at);
    image->setScale(scale);
    board.effectLayer->addChild(image);
    return image;
}

void dropImage(engine::Node* image, bool pooled) {
    image->removeFromParent();
    // The cast below holds just for images the pool handed out; a plain node is no EffectNode and
    // gives up the reference taken by retain in addImage.
    if (pooled) {
        image->setVisible(false);
        SpawnManager::getInstance()->returnEffect(static_cast<EffectNode*>(image));
    } else {
        image->release();
    }
}

void afterDelay(Board& board, float delay, std::function<void()> callback) {
    engine::Node* timer = engine::Node::create();
    board.effectLayer->addChild(timer);
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                              engine::CallFunc::create(std::move(callback)),
                                              engine::RemoveSelf::create()));
}

engine::Vec2 barPoint(const Board& board) {
    return board.content ? board.content->convertToNodeSpace(TargetCollection::kBarPoint)
                         : TargetCollection::kBarPoint;
}

// Later matches overwrite earlier ones: with target ids 5, 7, 5, asking for 5 gives 2.
int lastTargetIndex(const Level& level, int id) {
    int found = -1;
    for (int i = 0; i < std::min(level.targetCount, Level::kMaxTargets); ++i) {
        if (level.targetsLeft[i].id == id) {
            found = i;
        }
    }
    return found;
}

}  // namespace collectflight
