#include "game/candies/PawCandySprite.h"

#include "engine/core/Actions.h"
#include "game/base/GameState.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/BoardCollectFlight.h"
#include "game/board/TargetSink.h"
#include "game/candies/PieceImages.h"

namespace {

constexpr std::int32_t kPawScore = 50;
constexpr int kMatchButterflySound = 48;
constexpr float kTakeOff = 0.2f;
constexpr float kFlightSeconds = 0.6f;

// The paw's image flies to the fox; the board waits for it (a paw flight in its account).
void flyToFox(Board& board, CandyAndTargetID kind, engine::Vec2 from, engine::Vec2 to) {
    // Released at the arrival, or by the action's end if the image never arrives.
    BoardActivity::Ticket flight = board.beginWork(Work::PawFlight);
    SoundManager::playEffectSound(kMatchButterflySound);
    bool pooled = false;
    engine::Node* image = collectflight::addImage(board, kind, from, board.pieceScale, pooled);
    Board* home = &board;
    auto* arrive = engine::CallFunc::create([home, image, pooled, flight]() mutable {
        // The fox may have left through a door meanwhile: the step goes to the one there is.
        if (CandySprite* fox = home->getFox()) {
            fox->hit();
        }
        flight.done();
        collectflight::dropImage(image, pooled);
    });
    image->runAction(engine::Sequence::create(engine::DelayTime::create(kTakeOff),
                                              engine::MoveTo::create(kFlightSeconds, to), arrive));
}

}  // namespace

PawCandySprite* PawCandySprite::create() {
    auto* piece = new PawCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void PawCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showLayoutLook("Effect/candy_init_paw_back.csb", pawColorImage(idValue(type) % 10));
}

bool PawCandySprite::explodeSelf(ExplosionReason, CandyAndTargetID) {
    if (exploded) {
        return false;
    }
    Board* home = board;
    const engine::Vec2 at = getPosition();
    playExplosionAnimation(false);
    onDeath();
    exploded = true;
    if (TargetSink* bar = targetSinkOf(home)) {
        bar->addScore(kPawScore);
    }
    if (!home) {
        return true;
    }
    home->praiseScore += kPawScore;
    CandySprite* fox = home->getFox();
    if (fox && !GameState::_isBonusTime) {
        flyToFox(*home, type, at, fox->getPosition());
    }
    return true;
}
