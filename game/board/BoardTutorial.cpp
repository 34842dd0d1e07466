// The tutorial mask: the board darkened except for the tutorial cells, with fingers
// showing the move.

#include <vector>

#include "engine/content/Sprite.h"
#include "engine/core/Actions.h"
#include "engine/core/Layer.h"
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"
#include "game/candies/SpawnManager.h"

namespace {

constexpr int kTutorialZ = 25;
// Depths inside the mask's own node: shade at the bottom, then the tiles, the piece copies and the
// fingers. Only kTutorialZ is a depth within the board's content.
constexpr int kShadeZ = -1000;
constexpr int kTutorialTileZ = 1;
constexpr int kCopyZ = 2;
constexpr int kFingerZ = 3;
constexpr int kFirstFingerTag = 3;
constexpr std::uint8_t kShadeAlpha = 180;
constexpr float kShadeScale = 4.0f;
constexpr float kFingerGrowth = 1.3f;
constexpr float kFingerTravel = 1.0f;
constexpr float kFingerRest = 0.5f;
constexpr const char* kFingerImage = "image/plist/game_ui/common_shouzhi.png";
constexpr const char* kTileImage = "image/plist/tex_map/tile_top.png";
constexpr float kDesignWidth = 720.0f;
constexpr float kDesignHeight = 1280.0f;

// Stretches each axis on its own, so proportions may change. A node without a size keeps its
// scale, which avoids dividing by zero.
void fitTo(engine::Node* node, engine::Size size) {
    const engine::Size own = node->getContentSize();
    if (own.width > 0 && own.height > 0) {
        node->setScale(size.width / own.width, size.height / own.height);
    }
}

}  // namespace

// The mask is rebuilt from nothing on each call: showing it twice replaces the first one, and
// hiding it when there is none does nothing.
void Board::setTutMask(bool show) {
    if (tutorialLayer) {
        tutorialLayer->removeFromParent();
        // The shade, tiles, copies and fingers are children of this node and leave with it. The
        // pointer must be cleared, or the next call would use a removed node.
        tutorialLayer = nullptr;
    }
    if (!show) {
        return;
    }
    tutorialLayer = engine::Node::create();
    // As a child of content the mask shares the pieces' coordinates, so getCellCenter can be used
    // for its children unchanged.
    content->addChild(tutorialLayer, kTutorialZ);
    addTutorialShade();
    std::vector<engine::Node*> fingers;
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t col = 0; col < cols; ++col) {
            const Cell* cell = getCell(row, col);
            if (!cell || cell->isHole) {
                continue;
            }
            // Fingers are collected in scan order, row by row, not by the value of tutorialIndex:
            // a cell in row 3 with index 2 comes before one in row 4 with index 1. The order
            // decides where the finger's travel starts.
            if (cell->tutorialIndex > 0) {
                fingers.push_back(addTutorialFinger(row, col, static_cast<int>(fingers.size())));
            }
            if (cell->isTutorialCell) {
                addTutorialCell(row, col);
            }
        }
    }
    // The animation waits for the full scan because the travel is the distance between two
    // fingers.
    animateTutorialFingers(fingers);
}

void Board::addTutorialShade() {
    auto* shade = engine::LayerColor::create({0, 0, 0, kShadeAlpha});
    // The shade is a window-sized layer centred on the window, scaled up so it covers the
    // screen whatever the banner offset.
    const engine::Vec2 centre = content->convertToNodeSpace({kDesignWidth / 2, kDesignHeight / 2});
    shade->setPosition({centre.x - kDesignWidth / 2, centre.y - kDesignHeight / 2});
    shade->setScale(kShadeScale);
    tutorialLayer->addChild(shade, kShadeZ);
}

engine::Node* Board::addTutorialFinger(std::int32_t row, std::int32_t col, int order) {
    auto* finger = engine::Sprite::createWithSpriteFrameName(kFingerImage);
    // The anchor puts a corner of the image, not its middle, on the cell centre, so the finger
    // points at the piece instead of covering it.
    finger->setAnchorPoint({0, 1});
    finger->setPosition(getCellCenter(row, col));
    finger->setScale(pieceScale * kFingerGrowth);
    tutorialLayer->addChild(finger, kFingerZ, kFirstFingerTag + order);
    return finger;
}

void Board::addTutorialCell(std::int32_t row, std::int32_t col) {
    auto* tile = engine::Sprite::createWithSpriteFrameName(kTileImage);
    tile->setPosition(getCellCenter(row, col));
    // The tile is fitted to the whole cell and lies above the shade, which is what makes the cell
    // look lit; the real piece below is hidden, hence the copy.
    fitTo(tile, cellSize);
    tutorialLayer->addChild(tile, kTutorialTileZ);
    const CandySprite* piece = getCandy(row, col);
    // A 2 x 2 piece is copied once, from its own cell.
    if (!piece || (piece->isLarge && (piece->row != row || piece->col != col))) {
        return;
    }
    // The copy belongs to the mask and disappears with it; the real piece is only read.
    CandySprite* copy = SpawnManager::getInstance()->spawnCandySprite(piece->getType(), this, 0);
    copy->setPosition(piece->isLarge ? getLargeCellCenter(row, col) : getCellCenter(row, col));
    copy->setScale(pieceScale);
    tutorialLayer->addChild(copy, kCopyZ);
}

// With two or more fingers the first travels to the second's place and the second is hidden,
// serving only as the destination; further ones stay still. A single finger gives way to an
// animated mark.
void Board::animateTutorialFingers(const std::vector<engine::Node*>& fingers) {
    using namespace engine;
    if (fingers.empty()) {
        return;
    }
    Node* first = fingers[0];
    if (fingers.size() >= 2) {
        Node* second = fingers[1];
        second->setVisible(false);
        const Vec2 from = first->getPosition();
        const Vec2 travel = second->getPosition() - from;
        // One round takes 1.5 s: 1 s of travel and 0.5 s of rest. Place then puts the finger back;
        // without it each MoveBy would start from the last end point and the finger would wander
        // off.
        first->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(kFingerTravel, travel), DelayTime::create(kFingerRest),
                             Place::create(from))));
        return;
    }
    // The finger is hidden before the mark is known to exist, so if none is created the cell shows
    // no pointer at all.
    first->setVisible(false);
    if (Node* mark =
            SpawnManager::getInstance()->createAnimationSprite(AnimationSpriteType::TutorialMark)) {
        mark->setPosition(first->getPosition());
        mark->setScale(pieceScale * kFingerGrowth);
        tutorialLayer->addChild(mark, kFingerZ);
    }
}
