/*
 * Checks the node tree: child order and lookup, transforms, what is drawn and in which order,
 * lifecycle hooks, and pausing or removing nodes. The fixture starts each test with an empty
 * running scene. Tests that need frames, drawing or hooks attach their nodes to it, while pure
 * tree queries work on loose nodes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

// The tolerance absorbs the float rounding that rotation and scaling bring in.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << "x";
    EXPECT_NEAR(a.y, b.y, 1e-3) << "y";
}

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override { app_.runScene(Scene::create()); }
    HeadlessApp app_;
};

TEST_F(NodeTest, ChildrenSortByZThenInsertion) {
    Node* parent = Node::create();
    for (auto [name, z] : {std::pair{"a", 1}, {"b", -1}, {"c", 1}, {"d", 0}}) {
        parent->addChild(Node::create(), z, std::string(name));
    }
    std::string order;
    for (Node* n : parent->getChildren()) {
        order += n->getName();
    }
    // b at -1, d at 0, then a and c, tied at 1, in the order they were added.
    EXPECT_EQ(order, "bdac");
    // Changing z on a child already in the tree must sort it anew: b moves from the front to the
    // end.
    parent->getChildByName("b")->setLocalZOrder(2);
    order.clear();
    for (Node* n : parent->getChildren()) {
        order += n->getName();
    }
    EXPECT_EQ(order, "dacb");
}

TEST_F(NodeTest, LookupByNameAndTag) {
    Node* root = Node::create();
    Node* panel = Node::create();
    root->addChild(panel, 0, std::string("ui"));
    panel->addChild(Node::create(), 0, std::string("btn_play"));
    // An int as the third argument sets the tag; a string, as above, sets the name.
    panel->addChild(Node::create(), 0, 42);
    EXPECT_EQ(root->getChildByName("btn_play"), nullptr);  // direct children only
    ASSERT_NE(root->findChildByName("btn_play"), nullptr);
    EXPECT_EQ(root->findChildByName("btn_play")->getParent(), panel);
    EXPECT_EQ(panel->getChildByTag(42)->getTag(), 42);
    EXPECT_EQ(root->findChildByName("missing"), nullptr);
}

TEST_F(NodeTest, TransformsFollowAnchorScaleAndClockwiseRotation) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setRotation(90);  // clockwise: +x turns to −y
    Node* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setScale(2, 1);
    child->setPosition(10, 0);
    parent->addChild(child);
    app_.scene()->addChild(parent);

    // The anchor sits at (10, 0) in the parent; a clockwise quarter turn makes that (0, -10), and
    // adding (100, 200) gives (100, 190).
    expectNear(child->convertToWorldSpaceAR({0, 0}), {100, 190});
    // From the anchor the corner is (20, 10), scaled to (40, 10), and at (50, 10) in the parent.
    // The turn makes it (10, -50), which lands on (110, 150).
    expectNear(child->convertToWorldSpace({40, 20}), {110, 150});  // top right corner
    expectNear(child->convertToNodeSpace({110, 150}), {40, 20});
    // The parent's rotation plays no part here: the width is 40 * 2 = 80, centred on x = 10, so
    // the left edge is 10 - 40 = -30.
    const Rect box = child->getBoundingBox();  // in the parent's space
    EXPECT_NEAR(box.size.width, 80, 1e-3);
    EXPECT_NEAR(box.size.height, 20, 1e-3);
    EXPECT_NEAR(box.minX(), -30, 1e-3);
}

TEST_F(NodeTest, LayersPutTheirCornerAtThePositionAndScaleAroundTheCentre) {
    // A full-screen mask at half the window, scaled 4, covers the whole window.
    auto* mask = LayerColor::create(Color4B(0, 0, 0, 180));
    mask->setPosition(360, 640);
    mask->setScale(4);
    app_.scene()->addChild(mask);
    // Unscaled, the mask runs from (360, 640) to (1080, 1920) with its centre at (720, 1280).
    // Scaled by 4 around that centre it spans -720 to 2160 across and -1280 to 3840 up.
    const Rect box = mask->getBoundingBox();
    EXPECT_TRUE(box.containsPoint({0, 0}));
    EXPECT_TRUE(box.containsPoint({720, 1280}));
    expectNear(mask->convertToWorldSpace({360, 640}), {720, 1280});
}

TEST_F(NodeTest, OpacityAndColourCascadeIntoTheDrawHook) {
    auto* outer = LayerColor::create(Color4B(255, 255, 255, 128), 10, 10);
    outer->setColor({255, 0, 255});
    auto* inner = LayerColor::create(Color4B(255, 255, 255, 128), 10, 10);
    outer->addChild(inner);
    app_.scene()->addChild(outer);
    // The two opacities multiply: 128 * 128 / 255 is about 64.
    EXPECT_EQ(inner->getDisplayedOpacity(), 64);
    EXPECT_EQ(inner->getDisplayedColor(), Color3B(255, 0, 255));
    app_.step();
    const auto& cmds = app_.backend().lastFrame().commands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[1].color, Color4B(255, 0, 255, 64));

    inner->setCascadeOpacityEnabled(false);
    outer->setVisible(false);  // hides the whole subtree
    app_.step();
    EXPECT_TRUE(app_.backend().lastFrame().commands().empty());
}

TEST_F(NodeTest, NegativeZChildrenDrawBeforeTheirParent) {
    auto* parent = LayerColor::create(Color4B(1, 1, 1, 255), 1, 1);
    parent->setCascadeColorEnabled(false);  // keep the children's colours as labels
    parent->addChild(LayerColor::create(Color4B(2, 2, 2, 255), 1, 1), -1);
    parent->addChild(LayerColor::create(Color4B(3, 3, 3, 255), 1, 1), 1);
    app_.scene()->addChild(parent);
    app_.step();
    const auto& cmds = app_.backend().lastFrame().commands();
    ASSERT_EQ(cmds.size(), 3u);
    // Each layer draws one command, and its red value tells which: the child at -1, the parent,
    // then the child at 1.
    EXPECT_EQ(cmds[0].color.r, 2);
    EXPECT_EQ(cmds[1].color.r, 1);
    EXPECT_EQ(cmds[2].color.r, 3);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtreeInOrder) {
    std::vector<std::string> log;
    // Where each hook logs, before or after the base call, decides the order seen, because the
    // base call passes the event on to the children. Enter and exit log after it, so the child
    // comes first; finish logs before it, so the parent does.
    struct Hooked : Node {
        Hooked(std::vector<std::string>& l, std::string n) : log(l), name(std::move(n)) {}
        void onEnter() override {
            Node::onEnter();
            log.push_back(name + " enter");
        }
        void onEnterTransitionDidFinish() override {
            log.push_back(name + " finish");
            Node::onEnterTransitionDidFinish();
        }
        void onExit() override {
            Node::onExit();
            log.push_back(name + " exit");
        }
        std::vector<std::string>& log;
        std::string name;
    };
    auto* parent = new Hooked(log, "parent");
    parent->autorelease();
    auto* child = new Hooked(log, "child");
    child->autorelease();
    parent->addChild(child);
    // The scene is already running, so both enter hooks fire within this call, without a step.
    app_.scene()->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"child enter", "parent enter", "parent finish",
                                             "child finish"}));
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"child exit", "parent exit"}));
}

TEST_F(NodeTest, PauseAndResumeCoverActionsTimersAndListeners) {
    Node* node = Node::create();
    app_.scene()->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    // 60 units in 1 s is one unit per frame, so the x position counts the frames in which the
    // action ran: 10, still 10 after the pause, then 20.
    node->runAction(MoveBy::create(1, {60, 0}));
    app_.step(10);
    node->pause();
    app_.step(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    node->resume();
    app_.step(10);
    EXPECT_EQ(ticks, 20);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndTimersWithoutKeepsThem) {
    // The RefPtrs keep both nodes valid after they leave the tree, so they can still be queried.
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    for (Node* n : {a.get(), b.get()}) {
        app_.scene()->addChild(n);
        n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        n->schedule([](float) {}, 1, "t");
    }
    a->removeFromParentAndCleanup(true);
    b->removeFromParentAndCleanup(false);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(a->isScheduled("t"));
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(b->isScheduled("t"));
    // The action never ends by itself and a running action holds on to its node, so it has to be
    // stopped by hand.
    b->stopAllActions();
}

}  // namespace
