/*
 * Feeds FrameStats invented times instead of a real clock, so its reports can be compared with
 * exact numbers. Each call passes a frame's start and its work in seconds, and answers a period
 * once one is complete; total() covers the whole run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/backends/sdl/FrameStats.h"

namespace {

using engine::sdl::FrameStats;

TEST(FrameStatsTest, ReportsEachSecondWithItsFramesAndWork) {
    FrameStats stats;
    std::vector<FrameStats::Period> reports;
    // 60 frames a second for 2.5 s; every frame works 4 ms except one 20 ms frame in the
    // second second (a cascade).
    for (int i = 0; i < 150; ++i) {
        // Frame 90 starts at 1.5 s, inside the second period.
        const double work = i == 90 ? 0.020 : 0.004;
        if (auto report = stats.frame(i / 60.0, work)) {
            reports.push_back(*report);
        }
    }
    // The last frame starts at about 2.48 s, so the third period stays unfinished and counts only
    // in the total.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].frames, 60);
    EXPECT_NEAR(reports[0].framesPerSecond(), 60.0, 1e-6);
    EXPECT_NEAR(reports[0].averageWorkMs, 4.0, 1e-6);
    EXPECT_NEAR(reports[0].maxWorkMs, 4.0, 1e-6);
    EXPECT_NEAR(reports[1].maxWorkMs, 20.0, 1e-6);
    // 59 frames of 4 ms and one of 20 ms average 256 / 60, about 4.27 ms.
    EXPECT_NEAR(reports[1].averageWorkMs, 4.0 + 16.0 / 60, 1e-6);

    const FrameStats::Period total = stats.total();
    EXPECT_EQ(total.frames, 150);
    // The total runs to the end of the last frame's work, not just to its start.
    EXPECT_NEAR(total.seconds, 149 / 60.0 + 0.004, 1e-9);
    EXPECT_NEAR(total.maxWorkMs, 20.0, 1e-6);
    EXPECT_NE(total.describe().find("fps"), std::string::npos);
}

TEST(FrameStatsTest, ASlowLoopShowsFewerFramesPerSecond) {
    FrameStats stats;
    std::optional<FrameStats::Period> report;
    for (int i = 0; i <= 20 && !report; ++i) {
        report = stats.frame(i * 0.1, 0.1);  // each frame takes 100 ms
    }
    ASSERT_TRUE(report);
    EXPECT_NEAR(report->framesPerSecond(), 10.0, 1e-6);
}

TEST(FrameStatsTest, NothingRecordedIsZeroNotNaN) {
    FrameStats stats;
    EXPECT_EQ(stats.total().frames, 0);
    EXPECT_EQ(stats.total().framesPerSecond(), 0);
    EXPECT_EQ(stats.total().averageWorkMs, 0);
}

}  // namespace
