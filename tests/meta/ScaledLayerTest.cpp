/*
 * Checks how content is corrected on windows that are not 9:16. The 720 × 1280 design is stretched
 * to the window, so a design unit covers _scaleX pixels across and _scaleY pixels up; _rateYX is
 * the second divided by the first, above 1 on tall screens and below 1 on wide ones. The scaling
 * operations undo that distortion along one axis. Their values are computed once and then kept, so
 * a test calls start() for each window before using them, and the helpers convert node positions
 * and scales to screen pixels for comparison.
 */
#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "engine/core/Director.h"
#include "game/ui/ScaledLayer.h"

namespace meta_test {
namespace {

using engine::Vec2;
using pro::HorizontalAnchor;
using pro::ScaledLayer;
using pro::ScaleMode;
using pro::VerticalAnchor;

class ScaledLayerTest : public MetaTest {
protected:
    // A node as the scene's content, the way the game hands nodes to the scaling operations.
    static engine::Node* nodeAt(Vec2 position, float sx, float sy) {
        engine::Node* node = engine::Node::create();
        node->setPosition(position);
        node->setScale(sx, sy);
        return node;
    }

    // How many screen pixels one design unit of `node` covers along each axis.
    static engine::Size pixelsPerUnit(const engine::Node* node) {
        // Subtracting the mapped origin removes the translation and leaves the mapped unit
        // vectors. Each length is multiplied by the scale of one screen axis, so the result holds
        // only for nodes that are not rotated. A layout fitted to 1080 × 2340 gives 1 * 1.5 across
        // and 0.8205 * 1.828125 = 1.5 up.
        const engine::Transform t = node->getNodeToWorldTransform();
        const Vec2 o = t.apply({0, 0});
        const Vec2 x = t.apply({1, 0}) - o;
        const Vec2 y = t.apply({0, 1}) - o;
        return {x.length() * ScaledLayer::_scaleX, y.length() * ScaledLayer::_scaleY};
    }

    // Where the node's origin lands on the screen, in pixels from the bottom left.
    static Vec2 screenPoint(const engine::Node* node) {
        // World space is still in design units; the window's stretch has to be applied to get
        // pixels.
        const Vec2 world = node->convertToWorldSpace({0, 0});
        return {world.x * ScaledLayer::_scaleX, world.y * ScaledLayer::_scaleY};
    }
};

TEST_F(ScaledLayerTest, ValuesComeFromTheWindowOnceAndStay) {
    start({1080, 2340});
    // start() has reset the values, and the rate stays 0 until the first layer is created.
    EXPECT_EQ(ScaledLayer::_rateYX, 0.0f);
    ScaledLayer* layer = ScaledLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(ScaledLayer::_screenSize, engine::Size(1080, 2340));
    EXPECT_EQ(ScaledLayer::_designSize, engine::Size(720, 1280));
    EXPECT_FLOAT_EQ(ScaledLayer::_scaleX, 1.5f);
    EXPECT_FLOAT_EQ(ScaledLayer::_scaleY, 1.828125f);
    EXPECT_FLOAT_EQ(ScaledLayer::_rateYX, 1.21875f);

    // This frame would give a rate of 1, but initValues() leaves values alone that are already
    // there. The fixture's resetValues() is what lets the next window have its own.
    engine::Director::getInstance()->setFrameSize(720, 1280);
    ScaledLayer::initValues();
    EXPECT_FLOAT_EQ(ScaledLayer::_rateYX, 1.21875f);
}

// On a 9:16 screen the design already has the right shape: nothing may move or rescale.
TEST_F(ScaledLayerTest, NineBySixteenChangesNothing) {
    start({1080, 1920});
    // Uneven scales and an odd position would give away an operation that writes fresh values
    // where it should keep the node's own.
    engine::Node* root = nodeAt({12, 34}, 1.5f, 2.0f);
    ScaledLayer::addRootChild(scene(), root);
    EXPECT_EQ(root->getParent(), scene());
    EXPECT_EQ(root->getPosition(), Vec2(12, 34));
    EXPECT_EQ(root->getScaleX(), 1.5f);
    EXPECT_EQ(root->getScaleY(), 2.0f);

    for (ScaleMode mode : {ScaleMode::Fit, ScaleMode::Fill}) {
        engine::Node* node = nodeAt({0, 0}, 1.5f, 2.0f);
        ScaledLayer::adjustNodeScale(node, mode);
        EXPECT_EQ(node->getScaleX(), 1.5f);
        EXPECT_EQ(node->getScaleY(), 2.0f);

        ScaledLayer* layer = ScaledLayer::create();
        // The position (99, 99) must not survive. The wrapper takes the requested place, the
        // correction and the z order, and the piece sits at the wrapper's origin.
        engine::Node* piece = nodeAt({99, 99}, 1, 1);
        layer->addChildLayout(piece, mode, {100, 1200}, VerticalAnchor::Top,
                              HorizontalAnchor::Right, 3);
        engine::Node* wrapper = piece->getParent();
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->getParent(), layer);
        EXPECT_EQ(wrapper->getLocalZOrder(), 3);
        EXPECT_EQ(wrapper->getPosition(), Vec2(100, 1200));
        EXPECT_EQ(wrapper->getScaleX(), 1.0f);
        EXPECT_EQ(wrapper->getScaleY(), 1.0f);
        EXPECT_EQ(piece->getPosition(), Vec2(0, 0));
    }
}

TEST_F(ScaledLayerTest, TallScreenCentresAndFitsADialogLayout) {
    start({1080, 2340});
    engine::Node* root = nodeAt({0, 0}, 1, 1);
    root->setContentSize({720, 1280});
    ScaledLayer::addRootChild(scene(), root);
    EXPECT_NEAR(root->getPositionY(), 114.87f, 0.01f);
    EXPECT_EQ(root->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(root->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(root->getScaleY(), 1 / 1.21875f);

    // The layout keeps its shape on the screen and sits in its middle.
    const engine::Size px = pixelsPerUnit(root);
    EXPECT_NEAR(px.width, px.height, 1e-3);
    const Vec2 bottom = screenPoint(root);
    // The layout's 1280 units at 1.5 pixels each take 1920 of the 2340 pixels, which leaves 210
    // below and 210 above.
    EXPECT_NEAR(bottom.y, 2340 - (bottom.y + 1280 * px.height), 0.05f);
}

TEST_F(ScaledLayerTest, WideScreenCentresAndFitsADialogLayout) {
    start({1536, 2048});  // 3:4, r = 0.75
    // The x scale of 2 shows that the correction multiplies the node's own scale: 2 * 0.75 = 1.5.
    // No size is set on the root, so the offset follows from the design width: 720 * (1 - 0.75) /
    // 2 = 90.
    engine::Node* root = nodeAt({0, 0}, 2, 1);
    ScaledLayer::addRootChild(scene(), root);
    EXPECT_FLOAT_EQ(root->getPositionX(), 90.0f);
    EXPECT_EQ(root->getPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(root->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(root->getScaleY(), 1.0f);
}

TEST_F(ScaledLayerTest, AdjustNodeScaleFitsOrFillsOneAxis) {
    struct Case {
        engine::Size frame;
        ScaleMode mode;
        float sx, sy;  // expected, from (2, 3)
    };
    const float tall = 1.21875f;
    // Fit shrinks the axis the window stretches more, and Fill enlarges the other one. From (2, 3)
    // the tall window gives 3 / 1.21875 = 2.46 up or 2 * 1.21875 = 2.44 across, and the wide one 2
    // * 0.75 = 1.5 across or 3 / 0.75 = 4 up. Stretch and a value outside the named modes leave
    // the scale as it was.
    const Case cases[] = {
        {{1080, 2340}, ScaleMode::Fit, 2, 3 / tall},
        {{1080, 2340}, ScaleMode::Fill, 2 * tall, 3},
        {{1536, 2048}, ScaleMode::Fit, 2 * 0.75f, 3},
        {{1536, 2048}, ScaleMode::Fill, 2, 3 / 0.75f},
        {{1080, 2340}, ScaleMode::Stretch, 2, 3},
        {{1080, 2340}, static_cast<ScaleMode>(9), 2, 3},
    };
    for (const Case& c : cases) {
        // Without a new start the values kept from the previous window would be applied to this
        // one.
        start(c.frame);
        engine::Node* node = nodeAt({5, 5}, 2, 3);
        ScaledLayer::adjustNodeScale(node, c.mode);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.sx) << c.frame.width << " mode " << int(c.mode);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.sy) << c.frame.width << " mode " << int(c.mode);
        EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    }
}

// A piece placed by addChildLayout keeps its shape on the screen and its distance, in screen
// pixels at its own scale, to the edge it is anchored to.
TEST_F(ScaledLayerTest, ChildLayoutKeepsShapeAndDistanceToItsEdge) {
    struct Case {
        engine::Size frame;
        ScaleMode mode;
        VerticalAnchor v;
        HorizontalAnchor h;
    };
    // Each case anchors one axis, the one its mode corrects on that window. The checks at the end
    // of the loop depend on this: they follow the first anchor that matches and treat whatever is
    // left as Right.
    const Case cases[] = {
        {{1080, 2340}, ScaleMode::Fit, VerticalAnchor::Bottom, HorizontalAnchor::None},
        {{1080, 2340}, ScaleMode::Fit, VerticalAnchor::Top, HorizontalAnchor::None},
        {{1536, 2048}, ScaleMode::Fit, VerticalAnchor::None, HorizontalAnchor::Left},
        {{1536, 2048}, ScaleMode::Fit, VerticalAnchor::None, HorizontalAnchor::Right},
        {{1536, 2048}, ScaleMode::Fit, VerticalAnchor::None, HorizontalAnchor::Centre},
        {{768, 1024}, ScaleMode::Fit, VerticalAnchor::None, HorizontalAnchor::Centre},
        {{1080, 2340}, ScaleMode::Fill, VerticalAnchor::None, HorizontalAnchor::Centre},
        {{1080, 2340}, ScaleMode::Fill, VerticalAnchor::None, HorizontalAnchor::Left},
        {{1080, 2340}, ScaleMode::Fill, VerticalAnchor::None, HorizontalAnchor::Right},
        {{1536, 2048}, ScaleMode::Fill, VerticalAnchor::Bottom, HorizontalAnchor::None},
        {{1536, 2048}, ScaleMode::Fill, VerticalAnchor::Top, HorizontalAnchor::None},
    };
    const Vec2 position{200, 1100};
    for (const Case& c : cases) {
        start(c.frame);
        const std::string where = std::to_string(int(c.frame.width)) + " mode " +
                                  std::to_string(int(c.mode)) + " v " + std::to_string(int(c.v)) +
                                  " h " + std::to_string(int(c.h));
        ScaledLayer* layer = ScaledLayer::create();
        scene()->addChild(layer);
        engine::Node* piece = engine::Node::create();
        layer->addChildLayout(piece, c.mode, position, c.v, c.h, 0);

        // One factor serves both axes, which is what keeping the shape means: 1.5 for Fit and
        // 1.828 for Fill on the tall window, 1.6 and 2.133 on 1536 × 2048.
        const float s = c.mode == ScaleMode::Fit
                            ? std::min(ScaledLayer::_scaleX, ScaledLayer::_scaleY)
                            : std::max(ScaledLayer::_scaleX, ScaledLayer::_scaleY);
        const engine::Size px = pixelsPerUnit(piece);
        EXPECT_NEAR(px.width, s, 1e-4) << where;
        EXPECT_NEAR(px.height, s, 1e-4) << where;

        const Vec2 at = screenPoint(piece);
        const engine::Size screen = ScaledLayer::_screenSize;
        // For the position (200, 1100) under Fit, the tall window puts Bottom 1.5 * 1100 = 1650
        // pixels up and Top 1.5 * 180 = 270 pixels below the upper edge. On 1536 × 2048, Left is
        // 1.6 * 200 = 320 pixels from its edge, Centre 1.6 * 160 = 256 left of the middle, and
        // Right 1.6 * 520 = 832 from its edge.
        if (c.v == VerticalAnchor::Bottom) {
            EXPECT_NEAR(at.y, s * position.y, 0.05f) << where;
        } else if (c.v == VerticalAnchor::Top) {
            EXPECT_NEAR(screen.height - at.y, s * (1280 - position.y), 0.05f) << where;
        } else if (c.h == HorizontalAnchor::Left) {
            EXPECT_NEAR(at.x, s * position.x, 0.05f) << where;
        } else if (c.h == HorizontalAnchor::Centre) {
            EXPECT_NEAR(at.x - screen.width / 2, s * (position.x - 360), 0.05f) << where;
        } else {
            EXPECT_NEAR(screen.width - at.x, s * (720 - position.x), 0.05f) << where;
        }
    }
}

// Anchoring an axis that is not being corrected leaves the piece where the design put it.
TEST_F(ScaledLayerTest, ChildLayoutIgnoresAnchorsOfTheUncorrectedAxis) {
    start({1080, 2340});  // Fit on a tall screen corrects the height only
    ScaledLayer* layer = ScaledLayer::create();
    engine::Node* piece = engine::Node::create();
    // Right concerns the width, which needs no correction here, and without a vertical anchor y
    // stays at 1100 even though the height is scaled.
    layer->addChildLayout(piece, ScaleMode::Fit, {200, 1100}, VerticalAnchor::None,
                          HorizontalAnchor::Right, 0);
    EXPECT_EQ(piece->getParent()->getPosition(), Vec2(200, 1100));
    EXPECT_FLOAT_EQ(piece->getParent()->getScaleY(), 1 / 1.21875f);
}

TEST_F(ScaledLayerTest, AbsentNodesAreIgnored) {
    start({1080, 2340});
    ScaledLayer* layer = ScaledLayer::create();
    // Each call lacks one of its nodes and must neither crash nor attach anything. The layer is
    // not added to the scene, so the counts below would reveal a stray wrapper or child in either.
    ScaledLayer::addRootChild(scene(), nullptr);
    ScaledLayer::addRootChild(nullptr, engine::Node::create());
    ScaledLayer::adjustNodeScale(nullptr, ScaleMode::Fit);
    layer->addChildLayout(nullptr, ScaleMode::Fit, {0, 0}, VerticalAnchor::Top,
                          HorizontalAnchor::Left, 0);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(scene()->getChildrenCount(), 1u);  // the recording layer
}

}  // namespace
}  // namespace meta_test
