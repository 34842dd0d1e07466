/*
 * Collects the treasure once: explodeSelf kills the piece, lowers the level's target count at once
 * and starts an image flying to the target bar. The bar is told only when that image lands, so the
 * level's count runs ahead of the notice by the length of the flight. The target's index ties the
 * two steps together, with -1 meaning that no target was found.
 */
#include "game/candies/TreasureCandySprite.h"

#include <algorithm>

#include "engine/core/Actions.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/BoardCollectFlight.h"
#include "game/board/Level.h"
#include "game/board/TargetSink.h"

namespace {

// The treasure counts for the level's building target.
constexpr int kTreasureTarget = 146;
constexpr int kRelicFlySound = 55;
constexpr float kStartScale = 0.5f;
constexpr float kRiseSeconds = 0.3f;
constexpr float kRiseScale = 0.8f;
constexpr float kShowSeconds = 1.0f;
constexpr float kFlightSeconds = 0.8f;
constexpr float kEndScale = 0.5f;

void flyToBar(Board& board, engine::Vec2 from, int index) {
    using namespace engine;
    const float scale = board.pieceScale;
    bool pooled = false;
    Node* image = collectflight::addImage(board, CandyAndTargetID::Treasure, from,
                                          scale * kStartScale, pooled);
    // A flight may land after its board has gone: it reports to the current sink.
    auto* arrive = CallFunc::create([image, pooled, index] {
        // With index -1, or with no sink left, the landing only disposes of the image.
        if (TargetSink* bar = TargetSink::current(); bar && index >= 0) {
            bar->notifyUseTarget(index);
        }
        collectflight::dropImage(image, pooled);
    });
    // Rise, pause and flight take 0.3 + 1.0 + 0.8 = 2.1 seconds; arrive comes last because it
    // gives up the image the earlier steps move.
    image->runAction(Sequence::create(
        Spawn::create(MoveTo::create(kRiseSeconds, {0, 0}),
                      ScaleTo::create(kRiseSeconds, scale * kRiseScale)),
        DelayTime::create(kShowSeconds),
        Spawn::create(MoveTo::create(kFlightSeconds, collectflight::barPoint(board)),
                      ScaleTo::create(kFlightSeconds, scale * kEndScale)),
        arrive));
}

}  // namespace

TreasureCandySprite* TreasureCandySprite::create() {
    auto* piece = new TreasureCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

// The piece table leaves the treasure transparent; it shows the chest at the path's end.
void TreasureCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showImageOrLayout("image/plist/figures/way_finish.png");
}

bool TreasureCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID) {
    if (reason != ExplosionReason::ByDefault || exploded) {
        return false;
    }
    // Taken before onDeath, so that the flight does not depend on what the dead piece still holds.
    Board* home = board;
    const engine::Vec2 at = getPosition();
    state = CandyState::Exploding;
    onDeath();
    exploded = true;
    SoundManager::playEffectSound(kRelicFlySound);
    if (!home) {
        return true;
    }
    int index = -1;
    if (home->level) {
        index = collectflight::lastTargetIndex(*home->level, kTreasureTarget);
        if (index >= 0) {
            Level::Target& target = home->level->targetsLeft[index];
            // A count already at 0 stays there.
            target.count = std::max(target.count - 1, 0);
        }
    }
    flyToBar(*home, at, index);
    return true;
}
