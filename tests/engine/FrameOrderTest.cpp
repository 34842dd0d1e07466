/*
 * Steps a headless app by hand and checks in which order, and on which frame, scheduled work runs.
 * The first test lets the phases of a single frame write into one shared log, the second measures
 * timers in frames of 1/60 s, and the third posts work from another thread.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;
using Log = std::vector<std::string>;

class Probe : public Node {
public:
    static Probe* create(Log& log, std::string name) {
        auto* p = new Probe(log, std::move(name));
        p->autorelease();
        return p;
    }
    void update(float) override { log_.push_back("update " + name_); }

private:
    Probe(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    // Refers to the test's own log, so no update may run once that log is gone.
    Log& log_;
    std::string name_;
};

// One frame: updates (by priority, then insertion), actions, timers, posted work, pool.
TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    HeadlessApp app;
    app.runScene(Scene::create());
    Log log;
    Scene* scene = app.scene();
    auto* late = Probe::create(log, "late");
    auto* first = Probe::create(log, "first");
    auto* second = Probe::create(log, "second");
    for (Node* n :
         {static_cast<Node*>(late), static_cast<Node*>(first), static_cast<Node*>(second)}) {
        scene->addChild(n);
    }
    // late is added and scheduled first yet runs last, because 5 is above -1; the two at -1 tie
    // and keep their insertion order.
    late->scheduleUpdate(5);
    first->scheduleUpdate(-1);
    second->scheduleUpdate(-1);
    first->schedule([&](float) { log.push_back("timer"); }, "t");
    first->runAction(CallFunc::create([&] { log.push_back("action"); }));
    app.director().runOnMainThread([&] { log.push_back("posted"); });
    // The pool is the only owner, so the destructor's entry marks the moment the frame drains it.
    struct Tracked : Ref {
        explicit Tracked(Log& l) : log(l) {}
        ~Tracked() override { log.push_back("pool"); }
        Log& log;
    };
    (new Tracked(log))->autorelease();
    app.step();
    EXPECT_EQ(log, (Log{"update first", "update second", "update late", "action", "timer", "posted",
                        "pool"}));
}

TEST(FrameOrder, TimersKeepTheirRhythmWithoutDrift) {
    HeadlessApp app;
    app.runScene(Scene::create());
    std::vector<std::uint64_t> fired;
    // 0.2 s is 12 frames: the first firing falls on the 12th, index 11, and the fifth on 11 + 4 *
    // 12 = 59.
    app.scene()->schedule([&](float) { fired.push_back(app.director().getTotalFrames()); }, 0.2f,
                          "tick");
    app.step(60);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{11, 23, 35, 47, 59}));  // 0-based frame index

    int once = 0;
    app.scene()->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    EXPECT_TRUE(app.scene()->isScheduled("once"));
    app.step(29);
    EXPECT_EQ(once, 0);
    app.step();
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(app.scene()->isScheduled("once"));
    app.step(60);
    EXPECT_EQ(once, 1);

    int limited = 0;
    // The 3 counts all firings, including the one that ends the delay; the 60 later frames would
    // have room for ten more.
    app.scene()->schedule([&](float) { ++limited; }, 0.1f, 3, 0.5f, "limited");
    app.step(29);
    EXPECT_EQ(limited, 0);
    app.step();  // the delay
    EXPECT_EQ(limited, 1);
    app.step(60);
    EXPECT_EQ(limited, 3);
}

TEST(FrameOrder, WorkCanBePostedFromAnotherThread) {
    HeadlessApp app;
    app.runScene(Scene::create());
    int done = 0;
    std::thread host([&] {
        for (int i = 0; i < 100; ++i) {
            app.director().runOnMainThread([&] { ++done; });
        }
    });
    // Joining first means all 100 posts are queued before the check, and done is only changed
    // inside step().
    host.join();
    EXPECT_EQ(done, 0);
    app.step();
    EXPECT_EQ(done, 100);
}

}  // namespace
