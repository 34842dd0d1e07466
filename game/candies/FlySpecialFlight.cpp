/*
 * Runs a flight as one action sequence on an image node: the path, an optional settling move, the
 * arrive callback, an optional linger and the removal of the image. The sequence belongs to the
 * image and not to the fly, so it does not depend on the fly staying on the board.
 */
#include "game/candies/FlySpecialFlight.h"

#include <vector>

#include "engine/core/Actions.h"
#include "game/base/FLySplineAction1.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/BoardCollectFlight.h"
#include "game/candies/CandySprite.h"

namespace {

constexpr float kFlightSeconds = 1.0f;
constexpr float kSettleSeconds = 0.2f;
constexpr float kImageScale = 1.2f;
constexpr int kMatchButterflySound = 48;

}  // namespace

void launchFlyFlight(const CandySprite& fly, FlyFlight flight) {
    Board* board = fly.board;
    // Here arrive is never called, so a caller must check board and target before it sets marks
    // that arrive is to clear.
    if (!board || !flight.target) {
        return;
    }
    bool pooled = false;
    // A node without a look when the fly's effect is missing, so the rules still run.
    const engine::Vec2 from = fly.getPosition();
    engine::Node* image = collectflight::addImage(*board, fly.getType(), from,
                                                  board->pieceScale * kImageScale, pooled);
    const engine::Vec2 to = board->getCellCenter(flight.target->row, flight.target->col);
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
    // With settle and a linger of 0.5, arrive runs at 1.0 + 0.2 = 1.2 s and the image goes at 1.7
    // s.
    steps.push_back(engine::CallFunc::create(std::move(flight.arrive)));
    if (flight.linger > 0) {
        steps.push_back(engine::DelayTime::create(flight.linger));
    }
    steps.push_back(
        engine::CallFunc::create([image, pooled] { collectflight::dropImage(image, pooled); }));
    image->runAction(engine::Sequence::create(steps));
}
