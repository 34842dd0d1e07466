// What a match does to each of its members: the anchor turns into the special, the
// others are pulled to it and explode there.
#include "engine/core/Actions.h"
#include "game/board/Board.h"
#include "game/board/ExplosionKinds.h"
#include "game/candies/CandySprite.h"
#include "game/candies/SpawnManager.h"

namespace {

using Reason = ExplosionReason;

constexpr float kSlideSeconds = 2.0f / 15.0f;
constexpr float kTrailLinger = 0.1f;
constexpr float kConvertFlight = 0.2f;

// The last digit is the colour and survives the change: kind 13 with ToVLine gives 23. ToRubic
// gives 91 whatever the colour, and 0 means there is no conversion.
std::int32_t convertedKind(std::int32_t kind, ConvertTo conversion) {
    const std::int32_t colour = kind % 10;
    switch (conversion) {
        case ConvertTo::ToFly:
            return colour + 50;
        case ConvertTo::ToHLine:
            return colour + 10;
        case ConvertTo::ToVLine:
            return colour + 20;
        case ConvertTo::ToLBomb:
            return colour + 40;
        case ConvertTo::ToTBomb:
            return colour + 30;
        case ConvertTo::ToRubic:
            return 91;
        default:
            return 0;
    }
}

void explodeCellOf(CandySprite* piece, Reason reason) {
    if (Cell* cell = piece->getCell()) {
        cell->explode(reason, false, CandyAndTargetID::None);
    }
}

}  // namespace

// For reasons other than ByMatch the piece's cell simply explodes. In a match the anchor is
// replaced by its special, a plain member slides to the anchor and explodes on arrival, and a
// special or blocked member explodes at once. In these match cases the cell is given ByDefault as
// the reason.
void Board::explodeCandy(CandySprite* piece, ExplosionReason reason, ConvertTo conversion,
                         IntVec2 anchor, bool) {
    if (!piece) {
        return;
    }
    if (reason != Reason::ByMatch) {
        explodeCellOf(piece, reason);
        return;
    }
    // Read before the explosion, because the special is placed from these values after the old
    // piece has been exploded.
    const std::int32_t r = piece->row;
    const std::int32_t c = piece->col;
    const std::int32_t kind = idValue(piece->getType());
    const std::int32_t special = convertedKind(kind, conversion);
    if (r == anchor.row && c == anchor.col && special != 0) {
        piece->state = CandyState::Converting;
        explodeCellOf(piece, Reason::ByDefault);
        addNewCandy(r, c, toCandyId(special), 0);
        const engine::Vec2 centre = getCellCenter(r, c);
        showParticleConvertEfx(centre, centre, 0, kConvertFlight, 0);
        return;
    }
    // An anchor without a conversion explodes like any other member: it may stand in a
    // blocked cell, where it must not be left converting.
    const Cell* cell = piece->getCell();
    if (!cell || cell->isBlocked()) {
        explodeCellOf(piece, Reason::ByDefault);
        return;
    }
    const engine::Vec2 target = getCellCenter(anchor.row, anchor.col);
    showParticleConvertEfx(piece->getPosition(), target, 0, kSlideSeconds, kTrailLinger);
    if (!explosionkinds::isPlain(kind)) {
        explodeCellOf(piece, Reason::ByDefault);
        return;
    }
    piece->state = CandyState::Converting;
    // Something else may hit the piece during the slide; the check keeps it from exploding twice.
    // The callback is part of the piece's own action, so stopping the piece's actions cancels it.
    // The slide moves the node alone: row and col keep naming the cell it left.
    auto* arrive = engine::CallFunc::create([piece] {
        if (piece->exploded || piece->state != CandyState::Converting) {
            return;
        }
        piece->state = CandyState::Idle;
        explodeCellOf(piece, Reason::ByDefault);
    });
    piece->runAction(
        engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, target), arrive));
}

void Board::showParticleConvertEfx(engine::Vec2 from, engine::Vec2 to, float startDelay,
                                   float flight, float linger) {
    engine::Node* particle =
        SpawnManager::getInstance()->createAnimationSprite(AnimationSpriteType::ConvertBack);
    if (!particle) {
        return;
    }
    particle->setPosition(from);
    particle->setScale(pieceScale);
    // Hidden until startDelay has passed. The trail of a sliding piece lasts about 0 + 0.13 + 0.1
    // seconds, then removes itself.
    particle->setVisible(false);
    dropExitLayer->addChild(particle);
    particle->runAction(
        engine::Sequence::create(engine::DelayTime::create(startDelay), engine::Show::create(),
                                 engine::MoveTo::create(flight, to),
                                 engine::DelayTime::create(linger), engine::RemoveSelf::create()));
}
