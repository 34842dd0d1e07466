/*
 * Checks how the time of the last rating is stored and aged, and which prompt the map shows as a
 * result. Tests lay out the store through the shared fixture, move its clock by hand and ask
 * GameData for whole days since the rating. The rule itself is then run over a table whose rows
 * sit on both sides of its limits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/progress/RatePrompt.h"
#include "tests/progress/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

class RatePromptTest : public ProgressTest {
protected:
    // Writes the lowest byte first: byte i holds bits 8i to 8i + 7. The cast to unsigned makes a
    // negative time shift as a plain bit pattern, so -1 becomes eight 0xFF bytes.
    static void storeRateTime(std::int64_t seconds) {
        std::vector<std::uint8_t> bytes(8);
        for (int i = 0; i < 8; ++i) {
            bytes[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint64_t>(seconds) >> (8 * i));
        }
        store().setBytes("time_rate", bytes);
    }
};

TEST_F(RatePromptTest, NeverRatedCountsAsAWeek) {
    EXPECT_EQ(data().getLastRateAbsDays(), 7);
}

TEST_F(RatePromptTest, TheRateTimeIsEightLittleEndianBytes) {
    data().setRateAbsDays();
    const std::vector<std::uint8_t> bytes = store().getBytes("time_rate");
    ASSERT_EQ(bytes.size(), 8u);
    // 1'800'000'000 = 0x6B49D200
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x00, 0xD2, 0x49, 0x6B, 0, 0, 0, 0}));
    EXPECT_EQ(data().getLastRateAbsDays(), 0);
    // Days are whole and rounded down: 259199 seconds is still 2 days, and one more second makes
    // 3.
    advanceClock(86400 * 3 - 1);
    EXPECT_EQ(data().getLastRateAbsDays(), 2);
    advanceClock(1);
    EXPECT_EQ(data().getLastRateAbsDays(), 3);
}

TEST_F(RatePromptTest, DamagedRateTimesReadAsNeverRatedOrToday) {
    store().setBytes("time_rate", {1, 2, 3});
    // GameData exists from this call on, yet the later changes to the store must show, so the rate
    // time has to be read from the store at each call.
    EXPECT_EQ(data().getLastRateAbsDays(), 7);
    store().setBytes("time_rate", std::vector<std::uint8_t>(9, 0));
    EXPECT_EQ(data().getLastRateAbsDays(), 7);
    store().setBytes("time_rate", {});
    EXPECT_EQ(data().getLastRateAbsDays(), 7);
    storeRateTime(-1);  // before the epoch: not a time we wrote
    EXPECT_EQ(data().getLastRateAbsDays(), 7);
    store().setInt("time_rate", 12345);  // wrong type
    EXPECT_EQ(data().getLastRateAbsDays(), 7);
    storeRateTime(kStart + 86400 * 30);  // rated "later": the clock went back since
    EXPECT_EQ(data().getLastRateAbsDays(), 0);
    storeRateTime(0);
    // Zero is a valid time, the epoch itself, and gives 1800000000 / 86400 = 20833 days.
    EXPECT_EQ(data().getLastRateAbsDays(), kStart / 86400);
}

struct PromptCase {
    int topLevel;
    int daysSinceRated;  // -1: never
    bool rateOk;
    int lastRateLevel;
    RatePromptAction want;
};

// RatePromptTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class RatePromptRuleTest : public RatePromptTest,
                           public ::testing::WithParamInterface<PromptCase> {};

TEST_P(RatePromptRuleTest, DecidesWhatTheMapShows) {
    const PromptCase& c = GetParam();
    // The cases go up to level 70, beyond the 30 levels the fixture loads.
    loadCatalogue(200);
    store().setInt("toplevel", c.topLevel);
    if (c.daysSinceRated >= 0) {
        storeRateTime(kStart - static_cast<std::int64_t>(c.daysSinceRated) * 86400);
    }
    store().setBool("rateok", c.rateOk);
    store().setInt("lastratelevelid", c.lastRateLevel);
    EXPECT_EQ(decideRatePrompt(data()), c.want);
}

using A = RatePromptAction;
// The rows come in pairs around a limit. Never rated, the dialog starts at level 11 and the popup
// at 6. Otherwise the dialog needs 7 days, or 14 once rateok is set. A gap of 50 levels since the
// last prompt (70 - 20) brings it after only 2 days, while 49 does not.
INSTANTIATE_TEST_SUITE_P(Cases, RatePromptRuleTest,
                         ::testing::Values(PromptCase{11, -1, false, 0, A::RateDialog},
                                           PromptCase{10, -1, false, 0, A::HostPopup},
                                           PromptCase{6, -1, false, 0, A::HostPopup},
                                           PromptCase{5, -1, false, 0, A::None},
                                           PromptCase{30, 6, false, 20, A::HostPopup},
                                           PromptCase{30, 7, false, 20, A::RateDialog},
                                           PromptCase{30, 13, true, 20, A::HostPopup},
                                           PromptCase{30, 14, true, 20, A::RateDialog},
                                           PromptCase{70, 2, true, 20, A::RateDialog},
                                           PromptCase{69, 2, true, 20, A::HostPopup}));

TEST_F(RatePromptTest, ShowingThePromptRecordsTimeAndLevel) {
    store().setInt("toplevel", 25);
    GameData& d = data();
    markRatePromptShown(d);
    EXPECT_EQ(d.getLastRateLevelId(), 25);
    EXPECT_EQ(d.getLastRateAbsDays(), 0);
    // Level 25 is high enough for the dialog, but with 0 days and 0 levels since the last prompt
    // only the popup is left.
    EXPECT_EQ(decideRatePrompt(d), RatePromptAction::HostPopup);
}

}  // namespace
