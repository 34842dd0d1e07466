/*
 * Runs actions on one node in a headless scene and checks where they leave it and how many frames
 * they take. The fixture puts the node in the running scene, and the tests then step the app at 60
 * frames a second, either for a set time or until the node has no action left. Frame counts matter
 * as much as end values: they show that time left over by one step of a chain is passed to the
 * next. The easing curves are also checked as plain functions, apart from any node.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The node has to be in the running scene, because actions do not advance on a node
        // outside it.
        scene_ = Scene::create();
        app_.runScene(scene_);
        node_ = Node::create();
        scene_->addChild(node_);
    }
    // Frames stepped until the node has no action left (bounded).
    int runToEnd(int maxFrames = 10000) {
        // Returns the frames used, so a 0.5 s action gives 30. An action that never ends stops at
        // maxFrames instead of hanging the run, and a test that expects a frame count then fails.
        int frames = 0;
        while (node_->getNumberOfRunningActions() > 0 && frames < maxFrames) {
            app_.step();
            ++frames;
        }
        return frames;
    }

    HeadlessApp app_;
    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

TEST_F(ActionTest, IntervalActionsReachTheirEndValues) {
    node_->setPosition(10, 20);
    node_->setScale(2, 3);
    node_->setRotation(350);
    node_->setOpacity(200);
    // Five actions run side by side on different properties, so the whole takes 0.5 s, or 30
    // frames, and not the sum of the five.
    node_->runAction(Spawn::create({MoveBy::create(0.5f, {5, -5}), ScaleBy::create(0.5f, 2, 0.5f),
                                    RotateTo::create(0.5f, 10), FadeTo::create(0.5f, 50),
                                    TintTo::create(0.5f, 10, 20, 30)}));
    EXPECT_EQ(runToEnd(), 30);
    EXPECT_EQ(node_->getPosition(), Vec2(15, 15));
    // ScaleBy multiplies the scale the node had at the start: 2 × 2 = 4 across and 3 × 0.5 = 1.5
    // up.
    EXPECT_FLOAT_EQ(node_->getScaleX(), 4);
    EXPECT_FLOAT_EQ(node_->getScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(node_->getRotation(), 370);  // the short way: +20°, not −340°
    EXPECT_EQ(node_->getOpacity(), 50);
    EXPECT_EQ(node_->getColor(), Color3B(10, 20, 30));
}

TEST_F(ActionTest, JumpReturnsToTheLineBetweenArcs) {
    // Two arcs in 1 s take 0.5 s each, so the first peaks at 0.25 s with height 40 and lands at
    // 0.5 s, halfway along at x = 50.
    node_->runAction(JumpBy::create(1.0f, {100, 0}, 40, 2));
    app_.advance(0.25f);  // top of the first arc
    EXPECT_NEAR(node_->getPositionY(), 40, 0.5f);
    app_.advance(0.25f);  // between arcs
    EXPECT_NEAR(node_->getPositionY(), 0, 0.5f);
    EXPECT_NEAR(node_->getPositionX(), 50, 0.5f);
    runToEnd();
    EXPECT_EQ(node_->getPosition(), Vec2(100, 0));
}

TEST_F(ActionTest, InstantActions) {
    node_->runAction(Sequence::create(
        {Hide::create(), Place::create({7, 8}), DelayTime::create(0.1f), Show::create()}));
    // Hide and Place take no time, so a single frame runs both and stops in the delay; Show has
    // not had its turn yet.
    app_.step();
    EXPECT_FALSE(node_->isVisible());
    EXPECT_EQ(node_->getPosition(), Vec2(7, 8));
    runToEnd();
    EXPECT_TRUE(node_->isVisible());
}

TEST_F(ActionTest, RemoveSelfTakesTheNodeOutOfItsParent) {
    // Leaving the parent drops the parent's reference, so the test holds its own to be able to
    // read the node afterwards.
    RefPtr<Node> keep = node_;
    node_->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()));
    app_.advance(0.1f);
    EXPECT_EQ(keep->getParent(), nullptr);
    EXPECT_EQ(keep->getNumberOfRunningActions(), 0u);
}

// Ten moves of 0.1 s stepped at 1/60 s end on frame 60, the first frame at or after 1.0 s,
// like one move of 1.0 s: the time past the end of one step goes to the next.
TEST_F(ActionTest, ChainedStepsDoNotDrift) {
    std::vector<FiniteTimeAction*> moves;
    for (int i = 0; i < 10; ++i) {
        moves.push_back(MoveBy::create(0.1f, {10, 0}));
    }
    Vec2 atEnd;
    // Records the position at the moment the chain gets here, which shows that the last move was
    // finished before the callback ran. Capturing the local by reference works because the chain
    // is run to its end inside this test.
    moves.push_back(CallFunc::create([&] { atEnd = node_->getPosition(); }));
    node_->runAction(Sequence::create(moves));
    EXPECT_EQ(runToEnd(), 60);
    EXPECT_EQ(atEnd, Vec2(100, 0));
    EXPECT_EQ(node_->getPosition(), Vec2(100, 0));

    // Same rule for steps that do not divide the frame: 3 × 0.05 s = 0.15 s → frame 9.
    node_->runAction(Repeat::create(MoveBy::create(0.05f, {1, 0}), 3));
    EXPECT_EQ(runToEnd(), 9);
    // And for RepeatForever: after 1.0 s of 0.1 s rounds the node has moved 10 rounds.
    node_->setPosition(0, 0);
    node_->runAction(RepeatForever::create(MoveBy::create(0.1f, {1, 0})));
    // An endless action never lets runToEnd() finish early, so a fixed 60 frames are stepped: 1.0
    // s, or ten rounds of one unit.
    app_.step(60);
    EXPECT_NEAR(node_->getPositionX(), 10, 1e-3);
}

TEST_F(ActionTest, SequenceInsideSpawnInsideRepeat) {
    std::vector<int> calls;
    // A spawn lasts as long as its longer branch, here 0.1 + 0.1 = 0.2 s against 0.15 s. In each
    // round the first callback comes at 0.1 s and the second at 0.15 s, which gives the order 1,
    // 2. One round moves the node by (10, 10), so three end at (30, 30).
    auto* round =
        Spawn::create({Sequence::create({MoveBy::create(0.1f, {10, 0}),
                                         CallFunc::create([&] { calls.push_back(1); }),
                                         MoveBy::create(0.1f, {0, 10})}),
                       Sequence::create({DelayTime::create(0.15f),
                                         CallFunc::create([&] { calls.push_back(2); })})});
    node_->runAction(Repeat::create(round, 3));
    EXPECT_EQ(runToEnd(), 36);  // 3 × 0.2 s
    EXPECT_EQ(node_->getPosition(), Vec2(30, 30));
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2, 1, 2}));
}

TEST_F(ActionTest, ReverseUndoesRelativeActions) {
    node_->setPosition(5, 5);
    auto* move = MoveBy::create(0.2f, {30, -10});
    auto* scale = ScaleBy::create(0.2f, 2);
    auto* seq = Sequence::create({move, scale, RotateBy::create(0.1f, 45)});
    // The reversed sequence has to undo the last step first: turn by −45, scale by a half, then
    // move by (−30, 10). The cast turns what reverse() returns into the type a sequence is built
    // from.
    node_->runAction(Sequence::create({seq, static_cast<FiniteTimeAction*>(seq->reverse())}));
    runToEnd();
    EXPECT_NEAR(node_->getPositionX(), 5, 1e-4);
    EXPECT_NEAR(node_->getPositionY(), 5, 1e-4);
    EXPECT_FLOAT_EQ(node_->getScale(), 1);
    EXPECT_FLOAT_EQ(node_->getRotation(), 0);
}

TEST_F(ActionTest, TagsStopAndCount) {
    auto* a = node_->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    a->setTag(7);
    node_->runAction(MoveBy::create(1, {1, 1}))->setTag(7);
    node_->runAction(FadeOut::create(1))->setTag(8);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node_->getActionByTag(8)->getTag(), 8);
    // Two actions carry tag 7 and this call stops just one of them, taking the count from 3 to 2.
    // The other needs a second call, here the one that stops every match.
    node_->stopActionByTag(7);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
    node_->stopAllActionsByTag(7);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    node_->stopAllActions();
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node_->getActionByTag(8), nullptr);
}

TEST_F(ActionTest, StoppingFromInsideAStepIsSafe) {
    node_->runAction(RepeatForever::create(MoveBy::create(0.1f, {1, 0})));
    // The callback comes at 0.05 s, in the third of the ten frames. It removes the endless move
    // and also the sequence that is calling it, while the step over the node's actions is still
    // under way; the later frames then run with both gone.
    node_->runAction(Sequence::create(DelayTime::create(0.05f),
                                      CallFunc::create([this] { node_->stopAllActions(); })));
    app_.step(10);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

// A custom action implements update(t), clone() and reverse().
class Grow : public ActionInterval {
public:
    static Grow* create(float d, float by) { return makeAutoreleased<Grow>(d, by); }
    // The duration lives in the base class and is set through its init call, which clone() and
    // reverse() rely on when they read duration_.
    Grow(float d, float by) : by_(by) { initWithDuration(d); }
    // Copies the settings but not the record, so a clone starts with an empty seen.
    Action* clone() const override { return create(duration_, by_); }
    Action* reverse() const override { return create(duration_, -by_); }
    void update(float t) override {
        // The width is worked out from t alone and nothing is added up, so the final call with t =
        // 1 leaves exactly by_.
        getTarget()->setContentSize({by_ * t, 0});
        seen.push_back(t);
    }
    std::vector<float> seen;
    float by_;
};

TEST_F(ActionTest, CustomIntervalActionSeesProgressToOne) {
    auto* grow = Grow::create(0.05f, 10);
    // The action is dropped once it has ended; this reference keeps it so that seen can be read.
    // The ease must also drive this very object, because a clone would leave seen empty here.
    RefPtr<Grow> keep = grow;
    node_->runAction(EaseIn::create(grow, 2));
    runToEnd();
    // 0.05 s is three frames, so there are three updates. The first has progress 1/3, which the
    // ease with rate 2 turns into 1/9, about 0.111, before the action sees it.
    ASSERT_EQ(keep->seen.size(), 3u);
    EXPECT_NEAR(keep->seen[0], std::pow(1 / 3.0f, 2), 1e-4);
    EXPECT_FLOAT_EQ(keep->seen.back(), 1);
    EXPECT_FLOAT_EQ(node_->getContentSize().width, 10);
}

// One point on one curve. The curve is a plain function pointer taking only t, so curves with a
// second parameter go through the small wrappers below, which fix it.
struct EaseCase {
    const char* name;
    float (*curve)(float);
    float t;
    float expected;
};

float easeIn2(float t) {
    return ease::in(t, 2);
}
float easeOut2(float t) {
    return ease::out(t, 2);
}
float easeInOut2(float t) {
    return ease::inOut(t, 2);
}
float elastic(float t) {
    return ease::elasticOut(t, 0.5f);
}

TEST(EaseCurves, KnownPoints) {
    // The expected values follow from the usual formulas. In with rate 2 is 0.5² = 0.25, and out
    // is the root, √0.25 = 0.5. Bounce in mirrors bounce out, so at 0.8 it is 1 minus bounce out
    // at 0.2, where 7.5625 × 0.2² = 0.3025.
    const EaseCase cases[] = {
        {"in 2", easeIn2, 0.5f, 0.25f},
        {"out 2", easeOut2, 0.25f, 0.5f},
        {"in-out 2, first half", easeInOut2, 0.25f, 0.125f},
        {"in-out 2, second half", easeInOut2, 0.75f, 0.875f},
        {"sine in", ease::sineIn, 0.5f, 1 - std::cos(3.14159265f / 4)},
        {"sine out", ease::sineOut, 0.5f, std::sin(3.14159265f / 4)},
        {"back out overshoots", ease::backOut, 0.6f, 1.0994f},
        {"elastic out at 0.25", elastic, 0.25f, 1.1768f},
        {"bounce out first arc", ease::bounceOut, 0.2f, 0.3025f},
        {"bounce out top of the last arc", ease::bounceOut, 2.625f / 2.75f, 0.984375f},
        {"bounce in", ease::bounceIn, 0.8f, 1 - 0.3025f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.curve(c.t), c.expected, 1e-3) << c.name;
        // Both ends are held to a tighter tolerance than the middle, since an eased action takes
        // its start and end from them; the middle values are partly rounded to four places.
        EXPECT_NEAR(c.curve(0), 0, 1e-6) << c.name;
        EXPECT_NEAR(c.curve(1), 1, 1e-6) << c.name;
    }
}

TEST_F(ActionTest, EasedActionsEndExactlyOnTarget) {
    // Factories: an autoreleased action not yet run would not outlive the frame.
    auto to = [] { return MoveTo::create(0.3f, {100, 0}); };
    std::vector<std::function<ActionInterval*()>> eased = {
        [&] { return EaseOut::create(to(), 3); },
        [&] { return EaseInOut::create(to(), 2); },
        [&] { return EaseSineIn::create(to()); },
        [&] { return EaseSineOut::create(to()); },
        [&] { return EaseBackOut::create(to()); },
        [&] { return EaseElasticOut::create(to(), 0.5f); },
        [&] { return EaseBounceIn::create(to()); },
        [&] { return EaseBounceOut::create(to()); },
    };
    for (const auto& make : eased) {
        node_->setPosition(0, 0);
        node_->runAction(make());
        // Easing bends the progress but not the duration, so each variant takes 0.3 s, or 18
        // frames. The position is compared exactly, so curves that overshoot on the way must still
        // finish on 1.
        EXPECT_EQ(runToEnd(), 18);
        EXPECT_EQ(node_->getPosition(), Vec2(100, 0));
    }
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsPausedOrOffStage) {
    node_->runAction(MoveBy::create(0.1f, {10, 0}));
    node_->pause();
    // Twelve frames are twice what the move needs. Six more after resume() finish it exactly, so
    // time spent paused is not made up later.
    app_.step(12);
    EXPECT_EQ(node_->getPositionX(), 0);
    node_->resume();
    app_.step(6);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 10);

    // Without a parent nothing else is sure to keep this node alive across frames, hence the
    // RefPtr.
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveBy::create(0.1f, {10, 0}));
    app_.step(12);
    EXPECT_EQ(loose->getPositionX(), 0);  // not in a running scene
    scene_->addChild(loose);
    app_.step(6);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 10);
}

}  // namespace
