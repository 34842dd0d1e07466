/*
 * Sends touches and keys through a headless app and checks which listeners hear them and in what
 * order. Most tests hang listeners on nodes of the running scene, each writing to one shared log,
 * and then compare the whole log, so an extra or missing call fails as surely as a wrong order.
 * The handlers do not look at where a touch lands, which leaves draw order, priority, claiming and
 * swallowing to decide who hears it. The last tests use a layer's own touch handlers to check the
 * coordinates that arrive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"

namespace {

using namespace engine;
using Log = std::vector<std::string>;

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { app_.runScene(Scene::create()); }

    // A node in the scene with a touch listener that logs "<name>:<phase>".
    EventListenerTouchOneByOne* listen(const std::string& name, int z, bool claim, bool swallow,
                                       Node* parent = nullptr) {
        // The node gets no size or picture; it only gives the listener a place in the draw order.
        // It is not returned, but a test can get it from the listener.
        Node* node = Node::create();
        (parent ? parent : app_.scene())->addChild(node, z);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name and the claim are captured by copy because the handler outlives this call. What
        // it returns decides whether the moved and ended phases of the same touch come here.
        l->onTouchBegan = [=, this](Touch*, Event*) {
            log_.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [=, this](Touch*, Event*) { log_.push_back(name + ":moved"); };
        l->onTouchEnded = [=, this](Touch*, Event*) { log_.push_back(name + ":ended"); };
        dispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    EventDispatcher& dispatcher() { return *app_.director().getEventDispatcher(); }

    // Declared before app_, so it is destroyed after it: handlers write here and must not outlive
    // the log.
    Log log_;
    HeadlessApp app_;
};

TEST_F(EventTest, TopMostNodeHearsFirstAndClaimedTouchesFollowTheClaimer) {
    listen("bottom", 0, true, false);
    listen("top", 5, true, false);
    listen("middle", 1, false, false);
    app_.touchBegan({1, 1});
    app_.touchMoved({2, 2});
    app_.touchEnded({2, 2});
    // Without swallowing every listener sees began; moves and ends go to the claimers only.
    EXPECT_EQ(log_, (Log{"top:began", "middle:began", "bottom:began", "top:moved", "bottom:moved",
                         "top:ended", "bottom:ended"}));
}

TEST_F(EventTest, SwallowingStopsLowerListenersOnlyWhenClaimed) {
    listen("bottom", 0, true, false);
    // Set to swallow but not to claim, so the first tap still reaches the listener below;
    // swallowing takes effect only with a claim.
    auto* top = listen("top", 1, false, true);
    app_.tap({1, 1});
    EXPECT_EQ(log_, (Log{"top:began", "bottom:began", "bottom:ended"}));
    log_.clear();
    // Only the began handler is exchanged. The ended handler from listen() stays, which is why the
    // second tap logs top:ended.
    top->onTouchBegan = [this](Touch*, Event*) {
        log_.push_back("top:began");
        return true;
    };
    app_.tap({1, 1});
    EXPECT_EQ(log_, (Log{"top:began", "top:ended"}));
}

TEST_F(EventTest, DrawOrderDecidesAcrossSubtrees) {
    // A subtree is drawn as a block: the z=9 child of the z=0 node hears after everything of
    // the z=1 node, and a negative-z child (drawn below its parent) hears after its parent.
    Node* low = Node::create();
    Node* high = Node::create();
    app_.scene()->addChild(low, 0);
    app_.scene()->addChild(high, 1);
    listen("low child z9", 9, false, false, low);
    listen("high child z-1", -1, false, false, high);
    // This listener sits on the parent node itself, which listen() cannot do because it makes a
    // new node each time.
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](Touch*, Event*) {
        log_.push_back("high");
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, high);
    app_.touchBegan({0, 0});
    EXPECT_EQ(log_, (Log{"high", "high child z-1:began", "low child z9:began"}));
}

TEST_F(EventTest, FixedPrioritiesSurroundTheSceneGraph) {
    listen("graph", 0, false, false);
    // Added in the reverse of the expected order, so the result must come from sorting by number.
    // Negative priorities come before the scene's listeners and positive ones after.
    for (int p : {5, -5, -10}) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, p](Touch*, Event*) {
            log_.push_back(std::to_string(p));
            return false;
        };
        dispatcher().addEventListenerWithFixedPriority(l, p);
    }
    app_.touchBegan({0, 0});
    EXPECT_EQ(log_, (Log{"-10", "-5", "graph:began", "5"}));
}

TEST_F(EventTest, StopPropagationAndKeys) {
    auto key = [&](const std::string& name, int z, bool stop) {
        Node* n = Node::create();
        app_.scene()->addChild(n, z);
        auto* l = EventListenerKeyboard::create();
        // The inner handler copies name and stop, since both are parameters of the outer lambda
        // and are gone when a key arrives.
        l->onKeyReleased = [=, this](KeyCode k, Event* e) {
            // Keys are logged as numbers, so the expected strings below also pin the enum's
            // values: 6 for Back, 7 for Backspace and 76 for the digit 0.
            log_.push_back(name + ":" + std::to_string(static_cast<int>(k)));
            if (stop) {
                e->stopPropagation();
            }
        };
        dispatcher().addEventListenerWithSceneGraphPriority(l, n);
        return n;
    };
    key("under", 0, false);
    Node* dialog = key("dialog", 10, true);
    app_.keyReleased(KeyCode::Back);
    // The dialog's node is drawn on top and hears the key first; stopping it there keeps the lower
    // listener silent.
    EXPECT_EQ(log_, (Log{"dialog:6"}));
    log_.clear();
    dialog->removeFromParent();  // its listener leaves with it
    app_.step();
    app_.keyReleased(digitKey(0));
    app_.keyReleased(KeyCode::Backspace);
    EXPECT_EQ(log_, (Log{"under:76", "under:7"}));
}

TEST_F(EventTest, PausedAndOffStageListenersAreSkipped) {
    auto* l = listen("a", 0, true, true);
    Node* node = l->getNode();
    node->pause();
    app_.tap({0, 0});
    EXPECT_TRUE(log_.empty());
    node->resume();
    // Removing the node drops the scene's reference, so this one keeps it, and the listener tied
    // to it, for adding back.
    RefPtr<Node> keep = node;
    node->removeFromParent();
    app_.tap({0, 0});
    EXPECT_TRUE(log_.empty());
    app_.scene()->addChild(node);
    app_.tap({0, 0});
    // Exactly one pair: the taps missed while paused or off the stage are not delivered later, and
    // coming back does not register the listener twice.
    EXPECT_EQ(log_, (Log{"a:began", "a:ended"}));
}

TEST_F(EventTest, AListenerAddedLaterToANodeAlreadyInTheTreeHears) {
    Node* node = Node::create();
    app_.scene()->addChild(node);
    app_.tap({0, 0});  // the dispatcher has looked at the tree once
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](Touch*, Event*) {
        log_.push_back("late");
        return false;
    };
    // If the dispatcher kept to the order it worked out for the first tap, this listener would
    // never be heard.
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    app_.touchBegan({0, 0});
    EXPECT_EQ(log_, (Log{"late"}));
}

TEST_F(EventTest, ListenersGoAwayWithTheirNode) {
    listen("a", 0, true, true);
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
    app_.scene()->removeAllChildren();
    app_.step();  // the node is freed with the pool
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

// A layer's virtual handlers, as dialogs and buttons use them.
class TapLayer : public Layer {
public:
    static TapLayer* create() {
        auto* l = new TapLayer();
        l->init();
        // Hands the first reference to the pool, so the layer must be given to a parent, or held
        // otherwise, before the pool is emptied.
        l->autorelease();
        return l;
    }
    bool onTouchBegan(Touch* t, Event*) override {
        began = t->getLocation();
        // Claims the touch; without that the layer would not get the end of it.
        return true;
    }
    void onTouchEnded(Touch* t, Event*) override { ended = t->getLocation(); }
    // Starts at a point no test touches, so a handler that was never called shows up as a wrong
    // value.
    Vec2 began{-1, -1}, ended{-1, -1};
};

TEST_F(EventTest, LayerTouchHandlersGetDesignPoints) {
    auto* layer = TapLayer::create();
    layer->setTouchEnabled(true);
    app_.scene()->addChild(layer);
    app_.drag({100, 1200}, {150, 1100});
    EXPECT_EQ(layer->began, Vec2(100, 1200));
    EXPECT_EQ(layer->ended, Vec2(150, 1100));
}

TEST_F(EventTest, TappingANodeHitsItsCentreInDesignSpace) {
    auto* layer = TapLayer::create();
    layer->setTouchEnabled(true);
    Node* holder = Node::create();
    holder->setPosition(100, 50);
    // Moves and shrinks the layer's space so that its centre on the screen is no longer its own
    // (360, 640); a tap that skipped the parent's transform would miss the expected point.
    holder->setScale(0.5f);
    app_.scene()->addChild(holder);
    holder->addChild(layer);
    app_.tap(*layer);
    EXPECT_EQ(layer->began, Vec2(280, 370));  // 100 + 360 / 2, 50 + 640 / 2
}

TEST_F(EventTest, NoTouchesDuringATransition) {
    listen("a", 0, true, true);
    app_.director().replaceScene(TransitionFade::create(0.5f, Scene::create()));
    // One frame into a fade of 0.5 s, so the tap falls well inside the transition. The listener
    // belongs to the outgoing scene and would claim the touch if it were asked.
    app_.step();
    app_.tap({0, 0});
    EXPECT_TRUE(log_.empty());
}

}  // namespace
