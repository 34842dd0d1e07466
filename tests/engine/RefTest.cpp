#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

// Counts live instances so a test can watch an object die.
struct Counted : Node {
    static inline int alive = 0;
    static Counted* create() {
        auto* c = new Counted();
        c->autorelease();
        return c;
    }
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override {
        Counted::alive = 0;
        app_.runScene(Scene::create());
    }
    HeadlessApp app_;
};

TEST_F(RefTest, AnUnownedObjectDiesWithTheFramesPool) {
    Counted::create();
    EXPECT_EQ(Counted::alive, 1);
    app_.step();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, TheTreeAndRefPtrsKeepObjectsAlive) {
    Counted* c = Counted::create();
    app_.scene()->addChild(c);
    app_.step();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(c->getReferenceCount(), 1u);
    {
        RefPtr<Counted> owner = c;
        c->removeFromParent();
        app_.step();
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, ARunningActionKeepsItsNodeUntilItEnds) {
    Counted* c = Counted::create();
    c->retain();
    app_.scene()->addChild(c);
    c->release();
    c->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    app_.step(5);
    EXPECT_EQ(Counted::alive, 1);
    app_.step();
    EXPECT_EQ(Counted::alive, 0);
}

// The factory keeps one extra reference on a piece and drops it 2 s after the piece's death:
// the dead piece, already out of the tree, stays valid for exactly that long.
TEST_F(RefTest, ADelayedReleaseKeepsAnObjectForExactlyTwoSeconds) {
    Node* keeper = Node::create();
    app_.scene()->addChild(keeper);
    Counted* piece = Counted::create();
    app_.scene()->addChild(piece);
    piece->retain();  // the factory's reference
    app_.step();

    piece->removeFromParent();  // death: out of the board at once
    keeper->runAction(
        Sequence::create(DelayTime::create(2.0f), CallFunc::create([piece] { piece->release(); })));
    app_.step(119);
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(piece->getParent(), nullptr);
    app_.step();  // frame 120: 2.0 s
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, RefPtrCopiesMovesAndResets) {
    RefPtr<Counted> a = Counted::create();
    app_.step();
    EXPECT_EQ(a->getReferenceCount(), 1u);
    RefPtr<Counted> b = a;
    EXPECT_EQ(a->getReferenceCount(), 2u);
    RefPtr<Counted> c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(c->getReferenceCount(), 2u);
    RefPtr<Node> base = c;  // upcast
    c.reset();
    a = nullptr;
    EXPECT_EQ(Counted::alive, 1);
    base.reset();
    EXPECT_EQ(Counted::alive, 0);
    auto made = makeRef<Counted>();  // owned without the pool
    app_.step();
    EXPECT_EQ(Counted::alive, 1);
}

}  // namespace
