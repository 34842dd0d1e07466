/*
 * Draws ground whose tile depends on its eight neighbours and digs it away on a hit. updateImage
 * builds a ground sprite with a decoration above it, and changeImage later swaps the ground frame
 * by matching the neighbour mask against a table of patterns. A hit removes the ore and has the
 * board refresh its gold images; kind 103 also scores, lowers the first target and sends a gold
 * effect to the target bar.
 */
#include "game/candies/OreCandySprite.h"

#include <array>
#include <cstdio>
#include <string>

#include "engine/core/Actions.h"
#include "game/base/EffectNode.h"
#include "game/base/GoldSplineAction.h"
#include "game/base/Math.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/candies/ObstacleRules.h"
#include "game/candies/SpawnManager.h"

namespace {

constexpr int kGoldEffect = 13;
constexpr float kGoldFlight = 1.5f;

// Neighbour patterns of the ground tiles 1-47, bit 0 first.
constexpr std::array<std::string_view, OreCandySprite::kTileCount> kTemplates = {
    "01003333", "11013311", "11013300", "10003333", "00113333", "01013331", "10013313", "11110011",
    "11110111", "01113131", "10111313", "00103333", "11101133", "10101333", "01103133", "11003333",
    "00013333", "11111011", "00003333", "11111111", "01113130", "01113030", "01013330", "01103033",
    "01113031", "11101033", "10110313", "11013301", "11100133", "10111303", "11013310", "11111110",
    "11111101", "10100333", "10013303", "11100033", "10110303", "11111010", "11111100", "11110101",
    "11110110", "11111001", "11110100", "11110001", "11110010", "11111000", "11110000"};

std::string tileName(int tile) {
    char name[48];
    std::snprintf(name, sizeof name, "image/plist/figures/ground_%02d.png", tile);
    return name;
}

std::string decorName(std::int32_t kind) {
    if (kind == 103) {
        return Math::random(2) ? "image/plist/figures/gold_3.png"
                               : "image/plist/figures/gold_2.png";
    }
    // The random 0 to 8 plus 1 picks one of the decorations 1 to 9.
    return "image/plist/figures/ground_decor_" + std::to_string(Math::random(9) + 1) + ".png";
}

}  // namespace

OreCandySprite* OreCandySprite::create() {
    auto* piece = new OreCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void OreCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    // The ore's own frame is empty and anchored at its corner: the tile and the decoration
    // sit centred on the piece's position, at its origin.
    showTransparentBase();
    setAnchorPoint({0, 0});
    // Tile 1 is a starting image until changeImage is given the real neighbour mask.
    groundNode = engine::Sprite::createWithSpriteFrameName(tileName(1));
    addChild(groundNode);
    decorNode = engine::Sprite::createWithSpriteFrameName(decorName(idValue(type)));
    addChild(decorNode, 1);
}

bool OreCandySprite::isKindSame(std::string_view pattern, std::string_view tmpl) {
    // The length check also keeps the loop below from reading past the end of the template.
    if (pattern.size() != tmpl.size()) {
        return false;
    }
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (tmpl[i] != '3' && tmpl[i] != pattern[i]) {
            return false;
        }
    }
    return true;
}

// Writes the mask as text with bit 0 first and returns the number of the first template that fits.
// Mask 3 (left and right) becomes 11000000, which first fits 11003333, the sixteenth entry, so the
// tile is 16. Mask 0 gives tile 19 and mask 255 tile 20. Bits above 7 are ignored.
int OreCandySprite::tileForMask(int neighbourMask) {
    std::string pattern(8, '0');
    for (int bit = 0; bit < 8; ++bit) {
        pattern[bit] = (neighbourMask >> bit) & 1 ? '1' : '0';
    }
    for (int i = 0; i < kTileCount; ++i) {
        if (isKindSame(pattern, kTemplates[i])) {
            return i + 1;
        }
    }
    return 1;
}

void OreCandySprite::changeImage(int neighbourMask) {
    // Before updateImage has run there is no ground sprite, and the call does nothing.
    if (groundNode) {
        groundNode->setSpriteFrame(tileName(tileForMask(neighbourMask)));
    }
}

bool OreCandySprite::explodeSelf(ExplosionReason, CandyAndTargetID) {
    // A cannon shot reaches the piece without the state check of explode: dug ground
    // cannot be dug (or counted) twice.
    if (exploded) {
        return false;
    }
    onDeath();
    exploded = true;
    playExplosionAnimation(true);
    if (board) {
        // This comes after onDeath and the exploded flag, so the ore already counts as dug when
        // the board refreshes.
        board->updateGoldImage();
    }
    SoundManager::playEffectSound(obstacle::kSoilDestroySound);
    // Plain ground (102) gives no score and touches no target.
    if (idValue(type) == 103) {
        obstacle::addScore(board);
        obstacle::lowerFirstTarget(board);
        flyGoldToTargetBar();
    }
    return true;
}

void OreCandySprite::flyGoldToTargetBar() {
    EffectNode* gold = board ? SpawnManager::getInstance()->spawnEffect(kGoldEffect) : nullptr;
    // The count was lowered by the caller, so with no effect to fly the arrival is reported at
    // once; otherwise the sink would miss this unit.
    if (!gold) {
        obstacle::notifyTargetUsed(board, 0);
        return;
    }
    const engine::Vec2 from = getPosition();
    gold->setPosition(from);
    gold->setScale(board->pieceScale);
    board->effectLayer->addChild(gold);
    gold->showEffect();
    // The callback captures the gold effect and not the ore, which is already dead and may be gone
    // before the flight lands. The effect leaves its layer before it goes back to the spawn
    // manager.
    auto* arrive = engine::CallFunc::create([gold] {
        obstacle::notifyTargetUsed(nullptr, 0);
        gold->removeFromParent();
        SpawnManager::getInstance()->returnEffect(gold);
    });
    gold->runAction(engine::Sequence::create(
        GoldSplineAction::create(kGoldFlight, from, obstacle::targetPoint(*board), 1.0f), arrive));
}
