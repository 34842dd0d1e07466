// The browser's animation frames come at the display's rate; the game must still advance
// one 1/60 s step per 1/60 s of wall time, as on the desktop.
#include <gtest/gtest.h>

#include "engine/backends/web/FramePacer.h"

namespace {

using engine::web::FramePacer;

constexpr double kInterval = 1.0 / 60;

// How many of `count` animation frames `period` seconds apart (with a jitter of ±`jitter`
// seconds, alternating) run a game frame.
int dueFrames(double period, int count, double jitter = 0) {
    FramePacer pacer(kInterval);
    int due = 0;
    for (int i = 0; i < count; ++i) {
        const double shake = (i % 2 == 0 ? jitter : -jitter);
        due += pacer.due(10.0 + i * period + shake) ? 1 : 0;
    }
    return due;
}

TEST(FramePacerTest, EveryDisplayRateGivesSixtyGameFramesASecond) {
    struct Case {
        double hertz;
        double jitter;
    };
    for (const Case c : {Case{60, 0}, Case{60, 0.0015}, Case{59.94, 0}, Case{75, 0}, Case{90, 0},
                         Case{120, 0.001}, Case{144, 0}, Case{240, 0}}) {
        SCOPED_TRACE(c.hertz);
        const int frames = static_cast<int>(c.hertz * 10);  // ten seconds
        const int due = dueFrames(1.0 / c.hertz, frames, c.jitter);
        EXPECT_NEAR(due, std::min(600.0, frames * 1.0), 2);
    }
}

TEST(FramePacerTest, ASlowDisplayRunsEveryFrameWithoutBiggerSteps) {
    // 30 animation frames a second: each runs one step, the game plays at half speed.
    EXPECT_EQ(dueFrames(1.0 / 30, 300), 300);
}

TEST(FramePacerTest, AfterAStallTheGameCatchesUpAQuarterSecondAtMost) {
    FramePacer pacer(kInterval);
    double now = 0;
    for (int i = 0; i < 60; ++i, now += kInterval) {
        ASSERT_TRUE(pacer.due(now));
    }
    // Two seconds without frames (a hidden tab), then a fast display: the frames late by up
    // to a quarter second run back to back, then the pace is 60 a second again.
    now += 2.0;
    int due = 0;
    for (int i = 0; i < 240; ++i, now += 1.0 / 240) {
        due += pacer.due(now) ? 1 : 0;
    }
    EXPECT_NEAR(due, 60 + 15, 3);
}

}  // namespace
