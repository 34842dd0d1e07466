/*
 * Draws a drop item and handles its collection: explodeSelf takes the piece off the board, lowers
 * the count of the level's drop target and sends a smaller copy to the target bar. The piece
 * itself is gone by then, so the copy makes the flight.
 */
#include "game/candies/DropCandySprite.h"

#include <algorithm>

#include "engine/content/Sprite.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/TargetCollection.h"
#include "game/candies/PieceImages.h"

namespace {

constexpr float kCopyScale = 0.7f;
constexpr float kFlightSeconds = 1.0f;

// The drop-item target the item counts for: the first target naming a drop item (a drop
// level lists it first), or -1 when the level collects none.
int dropTargetIndex(const Level& level) {
    // Bounded by both the level's count and the array size; target ids 3, 107 give index 1.
    for (int i = 0; i < level.targetCount && i < Level::kMaxTargets; ++i) {
        const std::int32_t id = level.targetsLeft[i].id;
        if (id >= 106 && id <= 109) {
            return i;
        }
    }
    return -1;
}

}  // namespace

DropCandySprite* DropCandySprite::create() {
    auto* piece = new DropCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void DropCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    engine::Node* root = showLayoutLook("Effect/candy_init_dropItem.csb");
    if (auto* candy = root->findChildByName<engine::Sprite>("candy")) {
        candy->setSpriteFrame(dropItemImage(idValue(type)));
    }
}

bool DropCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID) {
    // The Exploding state, set just below, makes a second call return false, so one item is never
    // counted twice.
    if (reason == ExplosionReason::BySpecial || reason == ExplosionReason::ByCannon ||
        state == CandyState::Exploding) {
        return false;
    }
    state = CandyState::Exploding;
    Board* home = board;
    // Board and cell centre are read before onDeath takes the piece off the board.
    const engine::Vec2 from = home ? home->getCellCenter(row, col) : engine::Vec2{};
    onDeath();
    exploded = true;
    if (!home || !home->level) {
        return true;
    }
    const int index = dropTargetIndex(*home->level);
    if (index < 0) {
        return true;
    }
    Level::Target& target = home->level->targetsLeft[index];
    // The count stops at 0 when more items arrive than the target asks for.
    target.count = std::max(target.count - 1, 0);
    engine::Sprite* copy = engine::Sprite::createWithSpriteFrameName(dropItemImage(idValue(type)));
    copy->setScale(home->pieceScale * kCopyScale);
    TargetCollection::flyToBar(*home, copy, from, index, kFlightSeconds, true);
    return true;
}
