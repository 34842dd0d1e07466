/*
 * Charges a large piece one light per hit and, once full, lets it blast the board. explodeSelf
 * only raises the charge through setCharge and never removes the piece; the blast needs a separate
 * call to realExplode, which refuses while the charge is below full. The lights are redrawn from
 * the charge, so the two stay in step when the layout is rebuilt.
 */
#include "game/candies/BombRotationCandySprite.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/candies/ObstacleRules.h"
#include "game/candies/SpawnManager.h"

BombRotationCandySprite* BombRotationCandySprite::create() {
    auto* piece = new BombRotationCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void BombRotationCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showLayoutLook("Effect/bomb_init_rotate.csb");
    showLights();
}

void BombRotationCandySprite::setCharge(std::int32_t value) {
    // Values outside the range are pulled in, so 12 becomes 8 and -1 becomes 0.
    charge = std::clamp(value, 0, kFullCharge);
    showLights();
}

void BombRotationCandySprite::showLights() {
    engine::Node* root = lookLayout();
    if (!root) {
        return;
    }
    for (std::int32_t n = 1; n <= kFullCharge; ++n) {
        if (engine::Node* light = root->findChildByName("led_" + std::to_string(n))) {
            light->setVisible(n <= charge);
        }
    }
}

namespace {

constexpr int kLightEffect = 70;
constexpr float kLightLifetime = 1.0f;
constexpr float kLightRadius = 0.65f;  // of a cell's width
// The lights step round by about 45 degrees from the left, in radians.
constexpr float kLightStep = 0.785f;
constexpr float kFirstLightAngle = -3.14f;
constexpr int kFirstChargeSound = 34;  // mamulet_01.ogg, then one file per charge
constexpr int kBlastEffect = 62;
constexpr float kBlastEffectLifetime = 4.0f;

}  // namespace

// The flash of the light about to come on, on a circle round the middle of the square.
void BombRotationCandySprite::showChargeLight() const {
    const engine::Vec2 centre{board->origin.x + board->cellSize.width * (float(col) + 0.5f),
                              board->origin.y - board->cellSize.height * (float(row) + 0.5f)};
    // The charge is still the old one here: 0 puts the flash on the left, 4 gives an angle of 0
    // and puts it on the right.
    const float angle = float(charge) * kLightStep + kFirstLightAngle;
    const float radius = kLightRadius * board->cellSize.width;
    const engine::Vec2 at{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    board->showEffect(SpawnManager::getInstance()->spawnEffect(kLightEffect), at, kLightLifetime,
                      1.0f);
}

bool BombRotationCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID) {
    if (charge >= kFullCharge) {
        return true;
    }
    if (reason == ExplosionReason::ByCannon) {
        // With the charge at 7, the shared path below plays the last light and sound and fills the
        // bomb.
        charge = kFullCharge - 1;
    }
    if (board) {
        showChargeLight();
    }
    // This must run before setCharge: the old charge, 0 to 7, selects sounds 34 to 41.
    SoundManager::playEffectSound(kFirstChargeSound + charge);
    setCharge(charge + 1);
    // The filling hit earns nothing here, as realExplode adds the score for it.
    if (charge < kFullCharge) {
        obstacle::addScore(board);
    }
    return true;
}

bool BombRotationCandySprite::realExplode() {
    if (charge < kFullCharge || !board) {
        return false;
    }
    // Board and position are copied before onDeath takes the piece off the board, so the blast
    // then runs over a board without the bomb.
    Board* owner = board;
    const float r = float(row);
    const float c = float(col);
    owner->showEffect(SpawnManager::getInstance()->spawnEffect(kBlastEffect), getPosition(),
                      kBlastEffectLifetime, 1.0f);
    onDeath();
    exploded = true;
    obstacle::addScore(owner);
    // The half-cell offsets put the centre in the middle of the 2 x 2 square: a bomb at row 3,
    // column 4 blasts from 3.5, 4.5.
    owner->explodeCandies_ByBombRotation(r + 0.5f, c + 0.5f);
    return true;
}
