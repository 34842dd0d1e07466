/*
 * Runs particle emitters in a headless scene and checks their counts, positions and draw commands
 * as time advances. Most tests start from the same designer list, which emits 50 particles a
 * second for two seconds, each living one second, and the expected numbers follow from that. An
 * emitter moves only while it is in the scene, so each test adds it first and then advances the
 * application. The seed is fixed, and the switch that turns simulation off is shared by all
 * emitters, so a test that changes it must set it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ContentFixture.h"
#include "engine/content/ParticleSystem.h"

namespace {

using content_test::ContentTest;
using engine::ParticleSystem;

class ParticleTest : public ContentTest {
protected:
    // The seed is set before the first frame, so two emitters made by this helper and advanced
    // together produce the same particles. The scene holds the emitter; a test that takes it out
    // must keep its own reference.
    ParticleSystem* addBurst() {
        ParticleSystem* p = ParticleSystem::create("particle/burst.plist");
        p->setRandomSeed(7);
        scene()->addChild(p);
        return p;
    }
};

TEST_F(ParticleTest, ReadsTheDesignerList) {
    ParticleSystem* p = addBurst();
    const engine::ParticleConfig& c = p->getConfig();
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_FLOAT_EQ(c.emissionRate, 50);  // max / life
    EXPECT_FLOAT_EQ(c.duration, 2);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.endSize, -1);
    EXPECT_FLOAT_EQ(c.endColour.a, 0);
    EXPECT_EQ(c.textureFile, "spark.png");
    EXPECT_EQ(p->getPosition(), engine::Vec2(100, 200)) << "placed where it was designed";
}

TEST_F(ParticleTest, EmitsAtItsRateUpToItsLimitAndStopsAfterItsDuration) {
    ParticleSystem* p = addBurst();
    app().advance(0.5f);
    // Half a second at 50 a second makes 25 particles, none of them old enough to die. The
    // tolerance of one allows for where the frame boundaries fall.
    EXPECT_NEAR(double(p->getParticleCount()), 25, 1);
    app().advance(0.5f);
    EXPECT_NEAR(double(p->getParticleCount()), 50, 1);
    app().advance(0.5f);
    EXPECT_LE(p->getParticleCount(), 50u) << "never more than maxParticles alive";
    EXPECT_TRUE(p->isActive());
    // This brings the clock to 2.1 s, just past the duration of 2 s. Emission has ended, but
    // particles born in the last second are still alive.
    app().advance(0.6f);
    EXPECT_FALSE(p->isActive()) << "duration over";
    // At 3.2 s even a particle born at 2 s has outlived its one second.
    app().advance(1.1f);
    EXPECT_EQ(p->getParticleCount(), 0u) << "the last ones lived out their second";
    // Over its whole run the emitter makes 2 s x 50 = 100 particles, twice the number that may be
    // alive at once, because places freed by dead particles are filled again.
    EXPECT_NEAR(double(p->getEmittedCount()), 100, 2);
}

TEST_F(ParticleTest, PausedEmissionKeepsLiveParticles) {
    ParticleSystem* p = addBurst();
    app().advance(0.2f);
    std::size_t before = p->getParticleCount();
    p->pauseEmissions();
    app().advance(0.3f);
    // Only 0.5 s have passed in all, less than one particle's life, so none has died and the count
    // can stay exactly equal.
    EXPECT_EQ(p->getParticleCount(), before);
    EXPECT_EQ(p->getEmittedCount(), before);
    p->resumeEmissions();
    app().advance(0.2f);
    EXPECT_GT(p->getEmittedCount(), before);
}

TEST_F(ParticleTest, PositioningDecidesWhetherParticlesFollowTheEmitter) {
    ParticleSystem* loose = addBurst();
    ParticleSystem* grouped = addBurst();
    grouped->setPositionType(ParticleSystem::PositionType::Grouped);
    app().advance(0.1f);
    ASSERT_GT(loose->getParticleCount(), 0u);
    // Particle positions are relative to the emitter, so the free particle is compared in world
    // space and the grouped one in the emitter's own space.
    engine::Vec2 freeBefore = loose->convertToWorldSpace(loose->getParticlePosition(0));
    engine::Vec2 groupedBefore = grouped->getParticlePosition(0);
    // The emitters jump from x = 100 to x = 300. To stay where it was in the world, the free
    // particle's local x has to fall by 200, while the grouped particle's local position does not
    // change.
    loose->setPosition(300, 200);
    grouped->setPosition(300, 200);
    engine::Vec2 freeAfter = loose->convertToWorldSpace(loose->getParticlePosition(0));
    EXPECT_NEAR(freeAfter.x, freeBefore.x, 1e-3) << "free particles stay in the world";
    EXPECT_NEAR(freeAfter.y, freeBefore.y, 1e-3);
    EXPECT_EQ(grouped->getParticlePosition(0), groupedBefore) << "grouped ones move along";
    // Straight up at 100 units a second, without gravity.
    EXPECT_NEAR(groupedBefore.x, 0, 1e-3);
    EXPECT_GT(groupedBefore.y, 0);
}

TEST_F(ParticleTest, RelativeParticlesStayWithTheParentNotTheEmitter) {
    engine::Node* holder = engine::Node::create();
    scene()->addChild(holder);
    ParticleSystem* p = ParticleSystem::create("particle/burst.plist");
    p->setPositionType(ParticleSystem::PositionType::Relative);
    holder->addChild(p);
    app().advance(0.1f);
    ASSERT_GT(p->getParticleCount(), 0u);
    // The emitter's position plus the particle's local position gives the place in the parent's
    // space, the quantity that must survive a move of the emitter.
    engine::Vec2 inParent = p->getPosition() + p->getParticlePosition(0);
    p->setPosition(0, 0);  // the emitter moves: the particle stays put in the parent
    EXPECT_EQ(p->getPosition() + p->getParticlePosition(0), inParent);
    // The world position is taken before the parent moves, so that the shift of (50, 60) can be
    // checked against it.
    engine::Vec2 world = holder->convertToWorldSpace(inParent);
    holder->setPosition(50, 60);  // the parent moves: the particle goes along
    EXPECT_EQ(holder->convertToWorldSpace(p->getPosition() + p->getParticlePosition(0)),
              world + engine::Vec2(50, 60));
}

TEST_F(ParticleTest, RadialEmittersCircleFromTheirStartRadius) {
    engine::ParticleConfig c;
    c.mode = engine::ParticleConfig::Mode::Radial;
    c.maxParticles = 10;
    // At 100 a second the limit of 10 is reached after about 0.1 s, and with a life of 2 s all ten
    // are still alive when they are counted at 0.5 s.
    c.emissionRate = 100;
    c.life = 2;
    c.startSize = 4;
    c.startRadius = 50;
    // Equal start and end radii keep each particle at a distance of 50 for its whole life, so the
    // length check holds whatever its age.
    c.endRadius = 50;
    c.rotatePerSecond = 90;
    ParticleSystem* p = ParticleSystem::createWithConfig(c);
    p->setPositionType(ParticleSystem::PositionType::Grouped);
    scene()->addChild(p);
    app().advance(0.5f);
    ASSERT_EQ(p->getParticleCount(), 10u);
    for (std::size_t i = 0; i < p->getParticleCount(); ++i) {
        EXPECT_NEAR(p->getParticlePosition(i).length(), 50, 1e-2);
    }
    // Angle 0 starts on the left (radius pointing back along the emission angle) and turns
    // counter-clockwise: the first particle has turned for about 0.5 s at 90 degrees a
    // second, to 45 degrees below the left side.
    engine::Vec2 first = p->getParticlePosition(0);
    // An angle of 0.78 radians is just under 45 degrees, which puts the particle near (-35.5,
    // -35.2). The tolerance of 3 covers the moment of its birth within the first frames.
    EXPECT_NEAR(first.x, -50 * std::cos(0.78f), 3);
    EXPECT_NEAR(first.y, -50 * std::sin(0.78f), 3);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    ParticleSystem* a = addBurst();
    ParticleSystem* b = addBurst();
    app().advance(0.3f);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    for (std::size_t i = 0; i < a->getParticleCount(); ++i) {
        EXPECT_EQ(a->getParticlePosition(i), b->getParticlePosition(i));
    }
}

TEST_F(ParticleTest, DrawsAdditiveQuadsAndTakesANewTexture) {
    ParticleSystem* p = addBurst();
    app().advance(0.1f);
    engine::RenderQueue q = render(p);
    // Each live particle gives one draw command.
    ASSERT_EQ(q.size(), p->getParticleCount());
    EXPECT_EQ(q.commands()[0].blend, engine::BlendMode::Additive);
    EXPECT_EQ(q.commands()[0].kind, engine::RenderKind::SolidQuad) << "spark.png is missing";
    EXPECT_EQ(p->getTexture(), nullptr);
    p->setTexture("sheets/test_sheet.plist");  // not an image: stays without texture
    EXPECT_EQ(p->getTexture(), nullptr);
}

TEST_F(ParticleTest, KeepsEmittingAfterARoundTripThroughAPool) {
    ParticleSystem* p = addBurst();
    // Leaving the scene drops the parent's hold on the emitter; this reference keeps it alive
    // until it is added again.
    engine::RefPtr<ParticleSystem> keep(p);
    app().advance(0.1f);
    p->removeFromParentAndCleanup(true);  // what a pool does with a finished effect
    std::uint64_t emitted = p->getEmittedCount();
    app().advance(0.1f);
    EXPECT_EQ(p->getEmittedCount(), emitted) << "out of the scene nothing moves";
    scene()->addChild(p);
    app().advance(0.1f);
    EXPECT_GT(p->getEmittedCount(), emitted);
}

// Runs that draw nothing switch the simulation off; what the rest of the program can see
// must not change: the emitter's clock, and the moment an emitter that removes itself leaves.
TEST_F(ParticleTest, WithoutSimulationTheClockAndTheSelfRemovalKeepTheirTime) {
    // The frames are counted from 2.1 s on, after the fixed advances, and not from the start of
    // the run.
    struct Run {
        bool activeAt1s, activeAt2_1s;
        int framesUntilRemoved;
    };
    const auto run = [&](bool simulate) {
        // The switch is set before the emitters are made, so that they spend their whole life in
        // one mode.
        ParticleSystem::setSimulationEnabled(simulate);
        ParticleSystem* kept = addBurst();
        ParticleSystem* leaving = addBurst();
        leaving->setAutoRemoveOnFinish(true);
        engine::RefPtr<ParticleSystem> hold(leaving);  // it leaves the tree by itself
        Run r{};
        app().advance(1.0f);
        r.activeAt1s = kept->isActive();
        if (!simulate) {
            // The lambda returns a value, so only EXPECT checks can be used in it: an ASSERT
            // returns without one and would not compile.
            EXPECT_EQ(kept->getParticleCount(), 0u) << "no particles are made";
            EXPECT_GT(leaving->getParticleCount(), 0u) << "a self-removing emitter still runs";
        }
        app().advance(1.1f);
        r.activeAt2_1s = kept->isActive();
        // Emission ends at 2 s and the last particles die about a second later, so removal comes
        // well within the limit. The limit of 600 ends the loop if the emitter never leaves, and
        // the check below then fails.
        for (r.framesUntilRemoved = 0; leaving->getParent() && r.framesUntilRemoved < 600;
             ++r.framesUntilRemoved) {
            app().step();
        }
        // The kept emitter is taken out so that the next run starts without it, and the switch
        // goes back on for the tests that follow.
        kept->removeFromParent();
        ParticleSystem::setSimulationEnabled(true);
        return r;
    };
    const Run simulated = run(true);
    const Run skipped = run(false);
    EXPECT_TRUE(simulated.activeAt1s);
    EXPECT_FALSE(simulated.activeAt2_1s);
    EXPECT_LT(simulated.framesUntilRemoved, 600);
    // The skipped run is compared with the simulated one, not with fixed numbers: removal must
    // fall on the very same frame.
    EXPECT_EQ(skipped.activeAt1s, simulated.activeAt1s);
    EXPECT_EQ(skipped.activeAt2_1s, simulated.activeAt2_1s);
    EXPECT_EQ(skipped.framesUntilRemoved, simulated.framesUntilRemoved);
}

TEST_F(ParticleTest, MissingListEmitsNothing) {
    // A list that cannot be found still gives a usable emitter, which can be added and advanced
    // but is inactive and stays empty.
    ParticleSystem* p = ParticleSystem::create("particle/none.plist");
    scene()->addChild(p);
    app().advance(0.5f);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_FALSE(p->isActive());
}

}  // namespace
