/*
 * Draws a coloured cannon with its charge bar, gathers charge and turns a full cannon into a shot.
 * updateImage builds the layout and finds the bar; from then on setCharge writes charge_ and the
 * bar together, and getCharge reads the bar. explodeSelf puts a firing layout on the board's
 * effect layer in place of the piece and takes the piece off the board. Half a second later that
 * layout's action calls shoot, which works from values copied beforehand.
 */
#include "game/candies/CannonCandySprite.h"

#include <algorithm>

#include "engine/content/LayoutLoader.h"
#include "engine/content/LoadingBar.h"
#include "engine/core/Actions.h"
#include "game/base/EffectNode.h"
#include "game/board/Board.h"
#include "game/candies/PieceImages.h"
#include "game/candies/SpawnManager.h"

CannonCandySprite* CannonCandySprite::create() {
    auto* piece = new CannonCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void CannonCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    engine::Node* root = showLayoutLook("Effect/candy_init_cannon.csb");
    if (auto* barrel = root->findChildByName<engine::Sprite>("cannon")) {
        // Kinds 71-76 become image numbers 1-6, so kind 73 asks for cannonImage(3).
        barrel->setSpriteFrame(cannonImage(idValue(type) - 70));
    }
    progressBar_ = root->findChildByName<engine::LoadingBar>("progressbar");
    // A rebuilt layout brings a new bar, so the kept charge is written into it; the facing is
    // applied again below for the same reason.
    setCharge(charge_);
    root->setRotation(rotationFor(facing));
}

float CannonCandySprite::rotationFor(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return 0;
        case Direction::Down:
            return 180;
        case Direction::Left:
            return -90;
        default:
            return 90;
    }
}

// Before updateImage has built a layout only the field changes, and updateImage applies it later.
void CannonCandySprite::setFacing(Direction direction) {
    facing = direction;
    if (lookLayout()) {
        lookLayout()->setRotation(rotationFor(direction));
    }
}

float CannonCandySprite::getCharge() const {
    return progressBar_ ? progressBar_->getPercent() : charge_;
}

void CannonCandySprite::setCharge(float percent) {
    charge_ = percent < 0 ? 0 : (percent > kFullCharge ? kFullCharge : percent);
    if (progressBar_) {
        progressBar_->setPercent(charge_);
    }
}

// A fresh cannon starts at 1, so sixteen candies bring it to 97 and the seventeenth gives 103,
// which setCharge cuts to 100.
void CannonCandySprite::hit() {
    setCharge(getCharge() + kFeedCharge);
}

namespace {

constexpr const char* kFiringLayout = "Effect/efx_die_canon.csb";
constexpr const char* kBallImage = "image/plist/effect/ball.png";
constexpr float kShotDelay = 0.5f;
constexpr float kFiringLinger = 1.0f;
constexpr float kBallFlight = 0.9f;
constexpr float kBallDistance = 700.0f;
constexpr int kShotEffect = 65;
constexpr float kShotEffectLifetime = 1.0f;

// Where the ball goes, y growing upwards on the screen.
engine::Vec2 ballTravel(Direction facing) {
    switch (facing) {
        case Direction::Left:
            return {-kBallDistance, 0};
        case Direction::Up:
            return {0, kBallDistance};
        case Direction::Down:
            return {0, -kBallDistance};
        default:
            return {kBallDistance, 0};
    }
}

// The shot, half a second after the cannon fired: the cells on the way, the flash at the
// muzzle and the ball; the board waits until the ball is out of sight.
void shoot(Board* board, std::int32_t row, std::int32_t col, Direction facing, engine::Vec2 at) {
    board->explodeCandies_ByCannon(row, col, facing);
    board->showEffect(SpawnManager::getInstance()->spawnEffect(kShotEffect), at,
                      kShotEffectLifetime, 1.0f);
    auto* ball = engine::Sprite::createWithSpriteFrameName(kBallImage);
    ball->setPosition(at);
    ball->setScale(board->pieceScale);
    board->effectLayer->addChild(ball);
    // The travel is relative to the start point: 700 units in 0.9 s, after which the ball removes
    // itself.
    ball->runAction(engine::Sequence::create(
        engine::MoveBy::create(kBallFlight, ballTravel(facing)), engine::RemoveSelf::create()));
    board->holdFor(kBallFlight);
}

}  // namespace

// The firing layout shows the barrel in the cannon's colour and facing; a layout without
// its "cannon" child gets the barrel on top, so the cannon does not vanish before it fires.
engine::Node* CannonCandySprite::showFiringLayout() const {
    engine::Node* layout = engine::loadLayout(kFiringLayout);
    engine::Timeline* timeline = engine::loadTimeline(kFiringLayout);
    const std::string_view image = cannonImage(idValue(type) - 70);
    if (auto* barrel = layout->findChildByName<engine::Sprite>("cannon")) {
        barrel->setSpriteFrame(image);
    } else if (!image.empty()) {
        layout->addChild(engine::Sprite::createWithSpriteFrameName(image), -1);
    }
    layout->setRotation(rotationFor(facing));
    layout->setPosition(getPosition());
    layout->setScale(board->pieceScale);
    board->effectLayer->addChild(layout);
    layout->runAction(timeline);
    timeline->playFrom(0, false);
    return layout;
}

bool CannonCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID) {
    // A shot from another cannon fills the bar first, so the charge test below passes whatever the
    // charge was.
    if (reason == ExplosionReason::ByCannon) {
        setCharge(kFullCharge);
    }
    if (getCharge() < kFullCharge || !board) {
        return false;
    }
    setVisible(false);
    // Copied while the piece is still on the board: onDeath takes it off, and the delayed call
    // must not need the piece.
    Board* owner = board;
    const std::int32_t r = row;
    const std::int32_t c = col;
    const Direction aim = facing;
    const engine::Vec2 at = getPosition();
    engine::Node* layout = showFiringLayout();
    // Released as the shot goes, or by the action's end if it never does.
    BoardActivity::Ticket firing = owner->beginWork(Work::Cannon);
    // Runs on the layout because the piece leaves the scene at once: the shot goes at 0.5 s and
    // the layout removes itself 1.0 s after that.
    layout->runAction(engine::Sequence::create(
        engine::DelayTime::create(kShotDelay),
        engine::CallFunc::create([owner, r, c, aim, at, firing]() mutable {
            // The ticket is given back just before shoot, whose holdFor then keeps the board
            // waiting during the ball's flight.
            firing.done();
            shoot(owner, r, c, aim, at);
        }),
        engine::DelayTime::create(kFiringLinger), engine::RemoveSelf::create()));
    onDeath();
    exploded = true;
    return true;
}
