/*
 * Turns hits into charge and a full charge into converted candies. explodeSelf raises the charge,
 * and a separate call to generateNewCandies starts the release, doing nothing below full charge.
 * After a delay sendBeams empties the charge, picks the candies and fixes their products, and
 * sendBeam delivers a product with a growing beam. The state is Exploding from the start of the
 * release until sendBeams, which shuts out further hits and a second release.
 */
#include "game/candies/MakerCandySprite.h"

#include <cmath>

#include "engine/core/Actions.h"
#include "game/base/EffectNode.h"
#include "game/base/Math.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/candies/ObstacleRules.h"
#include "game/candies/PieceImages.h"
#include "game/candies/SpawnManager.h"

namespace {

constexpr int kMakingSound = 31;  // magic_carpet_flyby_03.ogg
constexpr int kBeamEffect = 22;
constexpr float kMakingLifetime = 2.0f;
constexpr float kReleaseDelay = 0.5f;
constexpr float kBeamGrowth = 0.8f;
constexpr float kBeamHold = 0.2f;
// Design width of the beam image: the beam is stretched by distance over this.
constexpr float kBeamLength = 233.0f;
constexpr float kBeamStartWidth = 0.01f;

}  // namespace

MakerCandySprite* MakerCandySprite::create() {
    auto* piece = new MakerCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void MakerCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showTransparentBase();
    addLookLayout(makerLayout(idValue(type)));
    timeline = lookTimeline();
    timeline->playAnimation("normal", true);
}

void MakerCandySprite::playCharge(const char* animation) {
    // The timeline is null until updateImage has built the layout; the charge can still rise then,
    // just without an animation.
    if (timeline) {
        timeline->playAnimation(animation, false);
    }
}

bool MakerCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID) {
    if (state == CandyState::Exploding || charge >= kFullCharge) {
        return false;
    }
    obstacle::addScore(board);
    // A cannon shot jumps to 3 from any lower charge, while other hits step through 0, 1, 2 and 3.
    if (reason == ExplosionReason::ByCannon || charge == kFullCharge - 1) {
        charge = kFullCharge;
        playCharge("third");
    } else if (charge == 1) {
        charge = 2;
        playCharge("second");
    } else {
        charge = 1;
        playCharge("first");
    }
    return true;
}

// For the coloured products the result is the colour digit plus a base: colour 3 becomes 63 from
// maker 113, 53 from 115, 33 from 116 and 43 from 117.
CandyAndTargetID MakerCandySprite::productFor(std::int32_t colour) const {
    switch (idValue(type)) {
        case 112:
            // The random 0 or 1 picks the tens digit: colour 3 becomes 13 (horizontal) or 23
            // (vertical).
            return toCandyId(colour + 10 + Math::random(2) * 10);
        case 113:
            return toCandyId(colour + 60);
        case 114:
            return CandyAndTargetID::Key;
        case 115:
            return toCandyId(colour + 50);
        case 116:
            return toCandyId(colour + 30);
        case 117:
            return toCandyId(colour + 40);
        default:
            // Kind 118 has no case of its own and lands here; the colour plays no part.
            return toCandyId(91);
    }
}

void MakerCandySprite::generateNewCandies() {
    if (charge != kFullCharge || state == CandyState::Exploding || !board) {
        return;
    }
    state = CandyState::Exploding;
    SoundManager::playEffectSound(kMakingSound);
    // The making effects follow the maker kinds: 112 shows effect 54, 118 effect 60.
    board->showEffect(SpawnManager::getInstance()->spawnEffect(idValue(type) - 58), getPosition(),
                      kMakingLifetime, 1.0f);
    runAction(engine::Sequence::create(engine::DelayTime::create(kReleaseDelay),
                                       engine::CallFunc::create([this] { sendBeams(); })));
}

// Each chosen candy turns busy and takes its new kind at once, so the next pass cannot
// choose it again and the board waits for the beams.
void MakerCandySprite::sendBeams() {
    if (timeline) {
        timeline->playAnimation("normal", true);
    }
    charge = 0;
    state = CandyState::Idle;
    for (std::int32_t pass = 0; pass < kConversions; ++pass) {
        CandySprite* target = getRandomCandySprite();
        if (!target) {
            // With no candy to choose, the pass is skipped, so a release may convert fewer than
            // kConversions.
            continue;
        }
        target->state = CandyState::Busy;
        // The colour is read before setPreType gives the candy its new kind.
        const CandyAndTargetID product = productFor(idValue(target->getType()) % 10);
        target->setPreType(product);
        sendBeam(target, product);
    }
}

void MakerCandySprite::sendBeam(CandySprite* target, CandyAndTargetID product) {
    EffectNode* beam = SpawnManager::getInstance()->spawnEffect(kBeamEffect);
    if (!beam) {
        // The candy has already been given its product, so without a beam the conversion is done
        // at once rather than dropped.
        target->convert(product, false);
        return;
    }
    const engine::Vec2 from = getPosition();
    const engine::Vec2 to = target->getPosition();
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    beam->setAnchorPoint({0.5f, 0.5f});
    beam->setPosition(from);
    beam->setScale(kBeamStartWidth, 1.0f);
    beam->setRotation(Math::getRotation(from, to) + 90.0f);
    beam->setVisible(true);
    board->effectLayer->addChild(beam);
    beam->showEffect();
    Board* owner = board;
    // The counted reference keeps the candy object alive during the flight, so the callback can
    // still ask whether it is on the board.
    engine::RefPtr<CandySprite> held(target);
    auto* arrive = engine::CallFunc::create([owner, held, product, beam] {
        // A piece that left the board meanwhile (a late blast) is not brought back.
        if (owner->isOnBoard(held.get())) {
            held->convert(product, false);
        }
        beam->removeFromParent();
        SpawnManager::getInstance()->returnEffect(beam);
    });
    // The beam is anchored at its centre, so it grows and moves to the midpoint in the same time:
    // its near end stays at the maker while the far end reaches the candy. A distance of 466 gives
    // a final stretch of 466 / 233 = 2.
    beam->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(kBeamGrowth, distance / kBeamLength, 1.0f),
                              engine::MoveTo::create(kBeamGrowth, (from + to) * 0.5f)),
        engine::DelayTime::create(kBeamHold), arrive));
}
