/*
 * Checks the short scale pulse of a clicked node, once through doButtonClick and once as a bare
 * action: it peaks at 0.05 s, is back at 0.1 s, and the callback then runs once.
 */
#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "engine/core/Actions.h"
#include "game/ui/Util.h"

namespace meta_test {
namespace {

class UtilTest : public MetaTest {};

// The pulse swells from the node's own scale and settles back before the callback runs.
TEST_F(UtilTest, ClickPulseReturnsToTheNodesScaleThenCallsBack) {
    engine::Node* node = engine::Node::create();
    node->setScale(2, 3);
    scene()->addChild(node);
    int calls = 0;
    Util::doButtonClick(node, [&] { ++calls; });
    app().advance(0.05f);
    // Halfway, each axis is 1.05 times its own start: 2 × 1.05 = 2.1 and 3 × 1.05 = 3.15.
    EXPECT_NEAR(node->getScaleX(), 2.1f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 3.15f, 1e-4);
    EXPECT_EQ(calls, 0);
    app().advance(0.05f);
    EXPECT_NEAR(node->getScaleX(), 2.0f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 3.0f, 1e-4);
    EXPECT_EQ(calls, 1);
    app().advance(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(UtilTest, PulseOfAnAbsentNodeWorksAroundScaleOne) {
    engine::Sequence* pulse = Util::getButtonClickAction(nullptr, {});
    ASSERT_NE(pulse, nullptr);
    EXPECT_NEAR(pulse->getDuration(), 0.1f, 1e-6);
    engine::Node* other = engine::Node::create();
    other->setScale(7);
    scene()->addChild(other);
    // Built without a node, the pulse has absolute targets around 1, so a node at scale 7 goes to
    // 1.05, not 7.35.
    other->runAction(pulse);
    app().advance(0.05f);
    EXPECT_NEAR(other->getScale(), 1.05f, 1e-4);
    app().advance(0.05f);
    EXPECT_NEAR(other->getScale(), 1.0f, 1e-4);

    int calls = 0;
    // With no node the callback is dropped, not run at once.
    Util::doButtonClick(nullptr, [&] { ++calls; });
    app().advance(0.5f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace meta_test
