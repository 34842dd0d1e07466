/*
 * Removes a key from the board and, if the level still wants keys, books it as collected and
 * starts its flight to the target bar. The exploded flag keeps one key from being counted twice.
 */
#include "game/candies/KeyCandySprite.h"

#include <algorithm>

#include "engine/content/Sprite.h"
#include "game/board/Board.h"
#include "game/board/BoardCollectFlight.h"
#include "game/board/Level.h"
#include "game/board/TargetCollection.h"
#include "game/candies/PieceImages.h"

namespace {

constexpr int kKeyTarget = 147;
constexpr float kFlightSeconds = 0.8f;

}  // namespace

KeyCandySprite* KeyCandySprite::create() {
    auto* piece = new KeyCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

bool KeyCandySprite::explodeSelf(ExplosionReason, CandyAndTargetID) {
    if (exploded) {
        return false;
    }
    // Board and start point are read before onDeath, so the flight does not depend on what the
    // piece holds afterwards.
    Board* home = board;
    const engine::Vec2 from = home ? home->getCellCenter(row, col) : getPosition();
    playExplosionAnimation(true);
    onDeath();
    exploded = true;
    if (!home || !home->level) {
        return false;
    }
    const int index = collectflight::lastTargetIndex(*home->level, kKeyTarget);
    // A negative index means the level has no key target. The key has left the board by now, but
    // it does not count.
    if (index < 0 || home->level->targetsLeft[index].count <= 0) {
        return false;
    }
    Level::Target& target = home->level->targetsLeft[index];
    target.count = std::max(target.count - 1, 0);
    engine::Sprite* copy =
        engine::Sprite::createWithSpriteFrameName(pieceImageName(idValue(CandyAndTargetID::Key)));
    copy->setScale(home->pieceScale);
    TargetCollection::flyToBar(*home, copy, from, index, kFlightSeconds, false);
    return true;
}
