/*
 * Checks the rules for lives as plain values, with no store or clock: each test builds a
 * LivesState, calls it and reads the fields back. The cases agree on a full count of 5 and a
 * countdown of 1200 seconds per life. Recovery after an absence is table-driven, and the other
 * tests cover damaged values, the one-second tick, gains and losses, unlimited time, the right to
 * start a level and the text form of the entry time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "game/progress/Lives.h"

namespace {

LivesState lives(std::int32_t count, std::int64_t heartTime, std::int64_t infinite = 0) {
    LivesState s;
    s.count = count;
    s.heartTime = heartTime;
    s.infiniteTime = infinite;
    return s;
}

struct RecoveryCase {
    LivesState before;
    std::int64_t elapsed;
    std::int32_t count;
    std::int64_t heartTime;
    std::int64_t infinite;
};

class RecoveryTest : public ::testing::TestWithParam<RecoveryCase> {};

// The expected values follow from d = elapsed - heartTime. When d is 0 or more, d / 1200 + 1 lives
// come back and the new countdown is 1200 times that number, less d. For 2 lives, 300 left and
// 2000 elapsed: d = 1700, 2 lives regained, 2400 - 1700 = 700 left. At 5 lives the countdown is 0.
TEST_P(RecoveryTest, RegainsOneLifePerStartedPeriodOverdue) {
    const RecoveryCase& c = GetParam();
    const LivesState after = c.before.recovered(c.elapsed);
    EXPECT_EQ(after.count, c.count);
    EXPECT_EQ(after.heartTime, c.heartTime);
    EXPECT_EQ(after.infiniteTime, c.infinite);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveryTest,
    ::testing::Values(RecoveryCase{lives(4, 1200), 1199, 4, 1, 0},
                      RecoveryCase{lives(4, 1200), 1200, 5, 0, 0},
                      RecoveryCase{lives(2, 300), 2000, 4, 700, 0},  // d 1700, g 2
                      RecoveryCase{lives(2, 300), 300, 3, 1200, 0},  // countdown just ran out
                      RecoveryCase{lives(2, 300), 301, 3, 1199, 0},
                      RecoveryCase{lives(2, 300), 1499, 3, 1, 0},
                      RecoveryCase{lives(2, 300), 1500, 4, 1200, 0},  // the countdown hit 0 again
                      RecoveryCase{lives(2, 300), 1501, 4, 1199, 0},
                      RecoveryCase{lives(0, 1200), 36000, 5, 0, 0},      // ten hours away
                      RecoveryCase{lives(5, 0), 5000, 5, 0, 0},          // full stays full
                      RecoveryCase{lives(3, 600, 100), 250, 3, 350, 0},  // unlimited runs out
                      RecoveryCase{lives(3, 600, 900), 250, 3, 350, 650},
                      RecoveryCase{lives(3, 600, 900), -400, 3, 600, 900},  // clock went back
                      RecoveryCase{lives(1, 100), 4'000'000'000LL, 5, 0, 0}));

TEST(LivesRulesTest, ADamagedSnapshotIsBroughtWithinRange) {
    EXPECT_EQ(lives(9, 0).recovered(0).count, 5);
    EXPECT_EQ(lives(-3, 100).recovered(0).count, 0);
    EXPECT_EQ(lives(2, 99999).recovered(0).heartTime, 1200);
    // A countdown stored at 0 or below is due: the life is paid at once.
    EXPECT_EQ(lives(2, -50).recovered(0).count, 3);
    // A negative countdown counts as 0, not as 50 seconds overdue, which would leave 1150 here.
    EXPECT_EQ(lives(2, -50).recovered(0).heartTime, 1200);
    EXPECT_EQ(lives(5, 700).recovered(0).heartTime, 0);  // full has no countdown
    EXPECT_EQ(lives(5, 0, -20).recovered(0).infiniteTime, 0);
}

TEST(LivesRulesTest, TheTickCountsDownAndAsksForALifeAtZero) {
    LivesState s = lives(3, 2, 1);
    EXPECT_FALSE(s.tick());
    EXPECT_EQ(s.heartTime, 1);
    EXPECT_EQ(s.infiniteTime, 0);
    // The countdown goes from 1 to 0 on this call, and the true result is how the caller learns
    // that a life is due.
    EXPECT_TRUE(s.tick());
    // A full count has no countdown to run, so it neither drops below 0 nor asks for a life, while
    // unlimited time still goes from 10 to 9.
    LivesState full = lives(5, 0, 10);
    EXPECT_FALSE(full.tick());
    EXPECT_EQ(full.heartTime, 0);
    EXPECT_EQ(full.infiniteTime, 9);
}

TEST(LivesRulesTest, GainAndLossFollowTheCountdownRules) {
    LivesState s = lives(3, 500);
    s.gainLife(false);  // a reward: the countdown goes on
    EXPECT_EQ(s.count, 4);
    EXPECT_EQ(s.heartTime, 500);
    s.gainLife(true);
    EXPECT_EQ(s.count, 5);
    EXPECT_EQ(s.heartTime, 0);
    s.gainLife(true);
    EXPECT_EQ(s.count, 5);

    s.loseLife();  // first loss from full starts the countdown
    EXPECT_EQ(s.count, 4);
    EXPECT_EQ(s.heartTime, 1200);
    // Set to a value other than 1200, so that a loss below full which wrongly restarted the
    // countdown would show.
    s.heartTime = 800;
    s.loseLife();
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.heartTime, 800);
    // With true the countdown starts again: 800 becomes 1200, where false left 500 alone above.
    s.gainLife(true);
    EXPECT_EQ(s.heartTime, 1200);

    LivesState empty = lives(0, 300);
    empty.loseLife();
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.heartTime, 300);
}

TEST(LivesRulesTest, UnlimitedHoursStayWithinWhatTheStoreHolds) {
    LivesState s = lives(5, 0);
    EXPECT_TRUE(s.addUnlimitedHours(2));
    EXPECT_EQ(s.infiniteTime, 7200);
    EXPECT_FALSE(s.addUnlimitedHours(0));
    EXPECT_FALSE(s.addUnlimitedHours(-3));
    EXPECT_EQ(s.infiniteTime, 7200);
    // INT32_MAX hours is about 7.7 trillion seconds, too many for 32 bits. The total is capped at
    // the store's limit and the call still succeeds, unlike 0 or negative hours, which are refused
    // and change nothing.
    EXPECT_TRUE(s.addUnlimitedHours(INT32_MAX));
    EXPECT_EQ(s.infiniteTime, LivesState::kMaxStoredSeconds);
}

TEST(LivesRulesTest, StartingALevelNeedsALifeOrUnlimitedTime) {
    EXPECT_TRUE(lives(1, 100).canStartLevel());
    EXPECT_FALSE(lives(0, 100).canStartLevel());
    EXPECT_TRUE(lives(0, 100, 1).canStartLevel());
}

TEST(LivesRulesTest, OnlyAWholeDecimalNumberIsAnEntryTime) {
    EXPECT_EQ(parseEntryTime("1800000000"), std::optional<std::int64_t>(1800000000));
    EXPECT_EQ(parseEntryTime("0"), std::optional<std::int64_t>(0));
    // The space and the signs matter because the usual C conversions accept them. The last string
    // is too large for 64 bits and has to be refused, not clamped.
    for (const char* bad :
         {"", "abc", "12abc", " 12", "-5", "+5", "1.5", "99999999999999999999999"}) {
        EXPECT_EQ(parseEntryTime(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(formatEntryTime(1800000123), "1800000123");
    EXPECT_EQ(parseEntryTime(formatEntryTime(1800000123)), std::optional<std::int64_t>(1800000123));
}

}  // namespace
