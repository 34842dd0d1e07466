/*
 * Collects the colours of neighbouring explosions in three flags and, once all are set, trades the
 * piece for a fly that hits another cell. A hit enters at explodeSelf, which filters it by reason
 * and kind, gets the flag from slotFor and redraws through showSlots. The third flag or a cannon
 * shot leads to generateNewFly, which picks a cell with getTarget, launches sendFly and then kills
 * the piece through CandySprite::explodeSelf. The fly outlives the piece, so its callbacks use
 * only the board, the fly and copied coordinates.
 */
#include "game/candies/BaseCandySprite.h"

#include "engine/core/Actions.h"
#include "game/base/EffectNode.h"
#include "game/base/FLySplineAction1.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/candies/ObstacleRules.h"
#include "game/candies/SpawnManager.h"

BaseCandySprite* BaseCandySprite::create() {
    auto* piece = new BaseCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void BaseCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    // The timeline is loaded but waits: it plays when the base sends its fly.
    showTransparentBase();
    // The transparent frame has to be set before this, because addLookLayout centres the layout on
    // the sprite's content size.
    addLookLayout("Effect/candy_init_offering_base.csb");
    lookTimeline()->pauseAtFrame(0);
    // A freshly loaded layout knows nothing of earlier hits, so the flags are applied to it again.
    showSlots();
}

void BaseCandySprite::showSlots() {
    engine::Node* root = lookLayout();
    if (!root) {
        return;
    }
    const std::pair<const char*, bool> slots[] = {
        {"red", hasRed}, {"yellow", hasYellow}, {"orange", hasOrange}};
    for (const auto& [name, filled] : slots) {
        if (engine::Node* slot = root->findChildByName(name)) {
            slot->setVisible(filled);
        }
    }
}

namespace {

constexpr int kSlotEffect = 63;
constexpr float kSlotEffectLifetime = 1.0f;
constexpr int kFlyEffect = 82;
constexpr float kFlyScale = 1.2f;
constexpr float kFlight = 1.0f;
constexpr float kSettle = 0.2f;
constexpr float kLinger = 0.5f;

// Plain candies and the specials of the six colours (lines, bombs, flies, paws).
bool isColouredKind(std::int32_t kind) {
    return kind >= 1 && kind <= 66 && kind % 10 >= 1 && kind % 10 <= 6;
}

}  // namespace

// Only the last digit counts, so a special fills the same slot as its plain candy: 1 and 61 both
// give red. For any other digit the result is null and `child` stays untouched.
bool* BaseCandySprite::slotFor(CandyAndTargetID by, const char** child) {
    switch (idValue(by) % 10) {
        case 1:
            *child = "red";
            return &hasRed;
        case 2:
            *child = "yellow";
            return &hasYellow;
        case 6:
            *child = "orange";
            return &hasOrange;
        default:
            return nullptr;
    }
}

bool BaseCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID by) {
    if (reason == ExplosionReason::ByCannon) {
        generateNewFly();
        return true;
    }
    // The kind check must come before slotFor, which looks at the last digit alone: a block of
    // kind 92 would otherwise count as yellow.
    if (reason != ExplosionReason::ByNeighbor || !isColouredKind(idValue(by))) {
        return false;
    }
    const char* child = nullptr;
    bool* slot = slotFor(by, &child);
    // A colour already collected is refused without score or effect, so each slot counts once.
    if (!slot || *slot) {
        return false;
    }
    obstacle::addScore(board);
    if (board) {
        board->showEffect(SpawnManager::getInstance()->spawnEffect(kSlotEffect), getPosition(),
                          kSlotEffectLifetime, 1.0f);
    }
    *slot = true;
    showSlots();
    if (hasRed && hasYellow && hasOrange) {
        generateNewFly();
    }
    return true;
}

// The base stays out of the choice while it chooses: it is about to leave its cell, and a
// fly sent to it would land where it started.
bool BaseCandySprite::generateNewFly() {
    const CandyState before = state;
    // getTarget accepts only pieces that are Idle, so the base drops out of the candidates until
    // its old state is put back.
    state = CandyState::Busy;
    Cell* target = getTarget();
    state = before;
    if (target) {
        sendFly(target);
    }
    // The base dies even when no target was found. The qualified call avoids re-entering the
    // override, and BySpecial makes CandySprite add its own special-hit score.
    return CandySprite::explodeSelf(ExplosionReason::BySpecial, CandyAndTargetID::None);
}

void BaseCandySprite::sendFly(Cell* target) {
    EffectNode* fly = SpawnManager::getInstance()->spawnEffect(kFlyEffect);
    if (!board || !fly) {
        return;
    }
    Board* owner = board;
    const engine::Vec2 from = getPosition();
    const engine::Vec2 to = owner->getCellCenter(target->row, target->col);
    fly->setPosition(from);
    fly->setScale(owner->pieceScale * kFlyScale);
    fly->setVisible(true);
    owner->effectLayer->addChild(fly);
    fly->showEffect();
    // Released at the landing, or by the action's end if the fly never lands.
    BoardActivity::Ticket flight = owner->beginWork(Work::Flight);
    engine::FiniteTimeAction* path = FLySplineAction1::create(kFlight, from, to);
    if (!path) {
        path = engine::MoveTo::create(kFlight, to);
    }
    // Copied because the landing comes 1.2 seconds later (flight plus settling), when the base is
    // already off the board.
    const std::int32_t row = target->row;
    const std::int32_t col = target->col;
    fly->runAction(engine::Sequence::create(
        path, engine::MoveTo::create(kSettle, to),
        engine::CallFunc::create([owner, row, col, flight]() mutable {
            owner->explodeCandies_ByFireFly(row, col, true);
            flight.done();
        }),
        engine::DelayTime::create(kLinger), engine::CallFunc::create([fly] {
            fly->removeFromParent();
            fly->setVisible(false);
            SpawnManager::getInstance()->returnEffect(fly);
        })));
}
