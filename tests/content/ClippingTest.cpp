/*
 * Checks that a clipping node shows its content only where its stencil draws. The fixture puts a
 * clipper with a two-tile stencil and one sprite into the scene. The tests then examine it in two
 * ways: by asking whether world points are visible, and by reading the commands it adds to a
 * render queue. The quad test at the end needs no engine and covers the geometry alone.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/content/ClippingNode.h"
#include "engine/content/Sprite.h"
#include "engine/core/Layer.h"

namespace {

using content_test::ContentTest;
using engine::ClippingNode;
using engine::RenderKind;
using engine::Vec2;

class ClippingTest : public ContentTest {
protected:
    void SetUp() override {
        // Must come first: it creates the scene and empties the caches, so a sheet loaded earlier
        // would be lost.
        ContentTest::SetUp();
        loadTestSheet();
        // Two 100 × 100 tiles with a gap between them, as a board's tile layer.
        tiles_ = engine::Node::create();
        // With the clipper at (100, 100), the tiles cover world x 100 to 200 and 300 to 400, both
        // at y 100 to 200.
        for (float x : {0.0f, 200.0f}) {
            auto* tile = engine::LayerColor::create({255, 255, 255, 255}, 100, 100);
            tile->setPosition(x, 0);
            tiles_->addChild(tile);
        }
        clip_ = ClippingNode::create(tiles_);
        clip_->setPosition(100, 100);
        piece_ = engine::Sprite::createWithSpriteFrameName("test/upright.png");
        piece_->setPosition(50, 50);
        clip_->addChild(piece_);
        scene()->addChild(clip_);
    }
    engine::Node* tiles_ = nullptr;
    ClippingNode* clip_ = nullptr;
    engine::Sprite* piece_ = nullptr;
};

TEST_F(ClippingTest, PointsShowOnlyWhereTheStencilDraws) {
    EXPECT_TRUE(clip_->isWorldPointVisible({150, 150}));
    EXPECT_TRUE(clip_->isWorldPointVisible({350, 199}));
    EXPECT_FALSE(clip_->isWorldPointVisible({250, 150})) << "the gap";
    EXPECT_FALSE(clip_->isWorldPointVisible({150, 250})) << "above the tiles";
    EXPECT_TRUE(ClippingNode::isVisibleThroughClipping(piece_, {150, 150}));
    EXPECT_FALSE(ClippingNode::isVisibleThroughClipping(piece_, {150, 250}));

    clip_->setInverted(true);
    EXPECT_FALSE(clip_->isWorldPointVisible({150, 150}));
    EXPECT_TRUE(clip_->isWorldPointVisible({250, 150}));
}

TEST_F(ClippingTest, StencilFollowsTheClippingNodeAndIgnoresItsFade) {
    clip_->setPosition(400, 100);
    clip_->setOpacity(0);
    EXPECT_TRUE(clip_->isWorldPointVisible({450, 150}));
    EXPECT_FALSE(clip_->isWorldPointVisible({150, 150}));
    // Halved, the first tile spans 400 to 450, so (480, 180), inside it at full size, now falls
    // outside.
    tiles_->setScale(0.5f);
    EXPECT_FALSE(clip_->isWorldPointVisible({480, 180}));
    EXPECT_TRUE(clip_->isWorldPointVisible({420, 120}));
}

TEST_F(ClippingTest, DrawsMaskThenContentBetweenClipCommands) {
    engine::RenderQueue q = render(clip_);
    ASSERT_EQ(q.size(), 6u);
    EXPECT_EQ(q.commands()[0].kind, RenderKind::ClipBegin);
    EXPECT_EQ(q.commands()[1].kind, RenderKind::SolidQuad);
    EXPECT_EQ(q.commands()[2].kind, RenderKind::SolidQuad);
    EXPECT_EQ(q.commands()[3].kind, RenderKind::ClipContent);
    EXPECT_EQ(q.commands()[4].kind, RenderKind::TexturedQuad);
    EXPECT_EQ(q.commands()[5].kind, RenderKind::ClipEnd);
    // The stencil is drawn with the clipping node's transform as its parent.
    EXPECT_NEAR(q.commands()[1].corners[0].x, 100, 1e-4);
    // The clipper's 100 plus the second tile's own offset of 200.
    EXPECT_NEAR(q.commands()[2].corners[0].x, 300, 1e-4);
}

TEST_F(ClippingTest, NestedClippersAllApply) {
    // The inner stencil covers world x 100 to 150 and y 100 to 600. So (170, 150) fails only the
    // inner clipper, and (120, 300) only the outer one, whose tiles end at y 200.
    auto* inner = ClippingNode::create(engine::LayerColor::create({255, 255, 255, 255}, 50, 500));
    inner->addChild(engine::Sprite::create());
    clip_->addChild(inner);
    engine::Node* deep = inner->getChildren()[0];
    EXPECT_TRUE(ClippingNode::isVisibleThroughClipping(deep, {120, 150}));
    EXPECT_FALSE(ClippingNode::isVisibleThroughClipping(deep, {170, 150})) << "outside the inner";
    EXPECT_FALSE(ClippingNode::isVisibleThroughClipping(deep, {120, 300})) << "outside the outer";
}

// The same square is listed in both directions, since a mirrored transform reverses the corner
// order.
TEST(ClippingRuleTest, PointInQuadEitherWinding) {
    std::array<Vec2, 4> ccw = {Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 10}, Vec2{0, 10}};
    std::array<Vec2, 4> cw = {Vec2{0, 0}, Vec2{0, 10}, Vec2{10, 10}, Vec2{10, 0}};
    EXPECT_TRUE(engine::isPointInQuad(ccw, {5, 5}));
    EXPECT_TRUE(engine::isPointInQuad(cw, {5, 5}));
    EXPECT_TRUE(engine::isPointInQuad(ccw, {10, 5})) << "edges count";
    EXPECT_FALSE(engine::isPointInQuad(cw, {11, 5}));
}

}  // namespace
