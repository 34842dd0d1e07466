/*
 * Builds the demo scene from the constants in DemoLayout.h and answers its touches and keys.
 * createScene wraps one DemoLayer, whose init adds the nodes group by group and turns input on
 * last. What covers what is settled by the z-orders given to addChild, from the background at -1
 * up to the marker at 100. The layer keeps a pointer to the marker alone, since the input handlers
 * move and recolour it later.
 */
#include "app/demo/DemoScene.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/demo/DemoLayout.h"
#include "engine/content/ClippingNode.h"
#include "engine/content/Label.h"
#include "engine/content/ParticleSystem.h"
#include "engine/content/Sprite.h"
#include "engine/content/SpriteFrame.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Texture.h"

namespace vellomar::demo {

using namespace engine;

namespace {

constexpr int kCheckerPixels = 64;
constexpr int kCheckerSquare = 8;
constexpr Color3B kMarkerColours[] = {
    {255, 255, 255}, {255, 80, 80},  {80, 255, 80}, {80, 80, 255},   {255, 255, 80},
    {80, 255, 255},  {255, 80, 255}, {255, 160, 0}, {160, 160, 160}, {0, 0, 0}};

// Writes four bytes per pixel, row by row, and picks the colour by the parity of the square's
// column plus its row. Pixel (8, 0) is in square 1 + 0 = 1, odd, so it is purple; pixel (8, 8)
// gives 1 + 1 = 2 and is yellow.
Texture* makeChecker() {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kCheckerPixels * kCheckerPixels * 4);
    for (int y = 0; y < kCheckerPixels; ++y) {
        for (int x = 0; x < kCheckerPixels; ++x) {
            const bool light = ((x / kCheckerSquare) + (y / kCheckerSquare)) % 2 == 0;
            const Color4B c = light ? Color4B{250, 210, 40, 255} : Color4B{120, 60, 200, 255};
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return Texture::create("demo:checker", kCheckerPixels, kCheckerPixels, std::move(rgba));
}

// A colour layer is placed by its bottom left corner, so half the size comes off the centre: a
// 130-unit tile centred on (220, 370) goes to (155, 305).
LayerColor* square(Color4B colour, float size, Vec2 centre) {
    LayerColor* layer = LayerColor::create(colour, size, size);
    layer->setPosition(centre.x - size / 2, centre.y - size / 2);
    return layer;
}

}  // namespace

Scene* DemoLayer::createScene() {
    Scene* scene = Scene::create();
    scene->addChild(DemoLayer::create());
    return scene;
}

// A layer whose init fails is deleted here and the caller gets null. Otherwise autorelease leaves
// it without a lasting owner, so the caller must give it a parent, as createScene does.
DemoLayer* DemoLayer::create() {
    auto* layer = new DemoLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DemoLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    addChild(LayerColor::create(kBackground), -1);
    LayerColor* red = LayerColor::create(kRed, kRedSquare.size.width, kRedSquare.size.height);
    red->setPosition(kRedSquare.origin);
    addChild(red);
    addChecker();
    addTitle();
    addBoard();
    addParticles();
    addCandies();
    addMarker();
    // Input is turned on after addMarker because the touch and key handlers use marker_ directly.
    setTouchEnabled(true);
    setKeyboardEnabled(true);
    return true;
}

void DemoLayer::addChecker() {
    Sprite* checker = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(makeChecker()));
    checker->setPosition(kCheckerCentre);
    // 160 units over 64 pixels is a scale of 2.5; kCheckerSize is a float, so the fraction
    // survives the division.
    checker->setScale(kCheckerSize / kCheckerPixels);
    // Each turn is a full 360 degrees, so the repeats join without a jump.
    checker->runAction(RepeatForever::create(RotateBy::create(4.0f, 360)));
    addChild(checker);
}

void DemoLayer::addTitle() {
    Label* title = Label::createWithTTF("Vellomar", "Font/BPreplay.ttf", 72, TextAlign::Center);
    title->setTextColor({255, 255, 255, 255});
    title->enableOutline({40, 20, 80, 255}, 4);
    title->setPosition(kTitleCentre);
    addChild(title);
}

void DemoLayer::addBoard() {
    // As on the game's board, the tile layer is drawn on its own and is also the stencil of
    // the clipping node that holds the pieces.
    Node* tiles = Node::create();
    Node* pieces = ClippingNode::create(tiles);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const Vec2 centre = cellCentre(row, column);
            // The centre cell gets a piece but no tile. That piece reaches 60 units from its
            // centre and the nearest tiles start 75 units away, so the stencil hides all of it.
            if (hasTile(row, column)) {
                tiles->addChild(square(kTileColour, kTile, centre));
            }
            const bool ghost = row == kGhostRow && column == kGhostColumn;
            const bool slid = row == kSlidRow && column == kSlidColumn;
            // The slid piece moves from y 370 to 300 and spans 240 to 360, while its tile spans
            // 305 to 435, so only the strip from 305 to 360 shows.
            const Vec2 at = slid ? Vec2{centre.x, centre.y - kSlide} : centre;
            pieces->addChild(square(ghost ? kGhost : pieceColour(row, column), kPiece, at));
        }
    }
    // The waiting piece is centred at y 790 and starts at 730, above the top tiles, which end at
    // 715.
    pieces->addChild(square(kHiddenPiece, kPiece, waitingPieceCentre()));
    addChild(tiles, 4);
    // Pieces must be drawn after the tiles, or the half transparent one would have no tile to
    // blend with.
    addChild(pieces, 16);
}

void DemoLayer::addParticles() {
    ParticleConfig config;
    // A spark lives at most 1.2 + 0.3 = 1.5 seconds, so 50 a second keeps about 75 alive at the
    // peak, and the cap of 80 does not hold back the emission.
    config.maxParticles = 80;
    config.emissionRate = 50;
    config.life = 1.2f;
    config.lifeVariance = 0.3f;
    config.angle = 90;
    config.angleVariance = 20;
    config.speed = 320;
    config.speedVariance = 60;
    config.gravityY = -300;
    config.startSize = 26;
    config.endSize = 6;
    config.startColour = {1.0f, 0.85f, 0.3f, 1.0f};
    config.endColour = {1.0f, 0.3f, 0.1f, 0.0f};
    config.blendSource = 0x0302;  // additive, as glowing sparks are usually drawn
    config.blendDestination = 1;
    ParticleSystem* sparks =
        ParticleSystem::createWithConfig(config, "image/particlePieces/yellow_3.png");
    sparks->setPosition(kSparksOrigin);
    addChild(sparks, 20);
}

void DemoLayer::addCandies() {
    // The sheet has to be loaded first, as the loop looks its frames up by name.
    SpriteFrameCache::instance().addSpriteFramesWithFile("image/plist/figures.plist");
    for (int kind = 1; kind <= 5; ++kind) {
        Sprite* candy = Sprite::createWithSpriteFrameName("image/plist/figures/fig" +
                                                          std::to_string(kind) + ".png");
        if (candy == nullptr || candy->getSpriteFrame() == nullptr) {
            continue;  // no generated art in this build: nothing to show
        }
        candy->setPosition(120.0f * kind, kCandyRowY);
        addChild(candy);
    }
}

void DemoLayer::addMarker() {
    marker_ = square({255, 255, 255, 255}, 40, {0, 0});
    marker_->setVisible(false);
    addChild(marker_, 100);
}

bool DemoLayer::onTouchBegan(Touch* touch, Event*) {
    AudioEngine::getInstance()->playEffect("button1.ogg");
    marker_->setVisible(true);
    marker_->setPosition(touch->getLocation() - Vec2{20, 20});
    // Claiming the touch is what brings its later moves and its release to this layer.
    return true;
}

void DemoLayer::onTouchMoved(Touch* touch, Event*) {
    marker_->setPosition(touch->getLocation() - Vec2{20, 20});
}

void DemoLayer::onTouchEnded(Touch* touch, Event*) {
    marker_->setPosition(touch->getLocation() - Vec2{20, 20});
}

void DemoLayer::onKeyReleased(KeyCode key, Event*) {
    const int code = static_cast<int>(key);
    if (key == KeyCode::Back || key == KeyCode::Backspace) {
        Director::getInstance()->end();
    } else if (code >= static_cast<int>(KeyCode::Digit0) &&
               code <= static_cast<int>(KeyCode::Digit9)) {
        // The table has one colour per digit, in key order: Digit3 takes index 3, blue, and Digit0
        // brings back the white the marker starts with.
        marker_->setColor(kMarkerColours[code - static_cast<int>(KeyCode::Digit0)]);
    }
}

}  // namespace vellomar::demo
