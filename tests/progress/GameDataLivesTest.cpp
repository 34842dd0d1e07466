/*
 * Checks how lives, the countdown to the next life and unlimited time are saved, caught up after
 * time away, ticked, bought and spent. A test usually stores a snapshot with storeLives(), moves
 * the fixture's clock, then reads the values through data() or through restart(), which stands for
 * a new launch. Recovery compares the snapshot's save time with the clock. Ticking is separate: it
 * takes off one second per call, however far the clock has moved.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/progress/HeartTicker.h"
#include "tests/progress/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

class GameDataLivesTest : public ProgressTest {
protected:
    // The last argument defaults to 0, so a call with three values also asserts that no unlimited
    // time is left.
    void expectLives(GameData& d, int count, std::int64_t heartTime, std::int64_t infinite = 0) {
        EXPECT_EQ(d.heartCount, count);
        EXPECT_EQ(d.heartTime, heartTime);
        EXPECT_EQ(d.infiniteHeartTime, infinite);
    }
};

TEST_F(GameDataLivesTest, ALifeLostBeforeClosingComesBackAfterTwentyMinutes) {
    data().breakHeart();  // saves at kStart
    EXPECT_EQ(store().getString("HeartEntryTime"), std::to_string(kStart));
    EXPECT_EQ(store().getInt("HeartCount"), 4);
    EXPECT_EQ(store().getInt("HeartTime"), 1200);

    advanceClock(1199);
    expectLives(restart(), 4, 1);
    advanceClock(1);
    expectLives(restart(), 5, 0);
}

// The 2000 s are charged to the snapshot: 300 s complete the third life, 1200 s the fourth, and
// the 500 s left over bring the next countdown to 1200 - 500 = 700. With 700 s more the total is
// 2700 = 300 + 1200 + 1200, which fills the fifth. Starting from the recovered values instead
// would charge the first 2000 s twice.
TEST_F(GameDataLivesTest, RecoveryWorksFromTheSnapshotSoRepeatingItChangesNothing) {
    storeLives(2, 300, 0, kStart);
    advanceClock(2000);
    GameData& d = data();
    expectLives(d, 4, 700);
    d.initHeartLogic();
    expectLives(d, 4, 700);
    advanceClock(700);
    d.initHeartLogic();  // same as one recovery at the later moment
    expectLives(d, 5, 0);
    EXPECT_EQ(store().getInt("HeartCount"), 2);  // recovery does not write
}

TEST_F(GameDataLivesTest, TenHoursAwayRefillsAndUnlimitedTimeRunsOutWhileClosed) {
    storeLives(0, 1200, 100, kStart);
    advanceClock(250);
    expectLives(data(), 0, 950, 0);
    advanceClock(36000);
    data().initHeartLogic();
    expectLives(data(), 5, 0, 0);
}

TEST_F(GameDataLivesTest, TheClockSetBackChangesNothing) {
    storeLives(3, 600, 900, kStart);
    advanceClock(-86400);
    expectLives(data(), 3, 600, 900);
    // The next save records the earlier time, so lives count on from there.
    data().saveHeartLogic();
    // The save kept 600 s to go, so the life arrives exactly now: the next countdown starts at a
    // full 1200, and 900 - 600 = 300 unlimited seconds remain.
    advanceClock(600);
    expectLives(restart(), 4, 1200, 300);
}

TEST_F(GameDataLivesTest, AnUnreadableSaveTimeLosesNothing) {
    // A lenient parse, such as taking 12x as 12, would count about 1.8 billion seconds as time
    // away, filling the lives and using up the 7200. Unchanged values show that a bad save time
    // counts as no time away.
    for (const char* bad : {"garbage", "", "-17", "12x"}) {
        storeLives(2, 500, 7200, kStart);
        store().setString("HeartEntryTime", bad);
        store().flush();
        expectLives(restart(), 2, 500, 7200);
    }
    storeLives(2, 500, 7200, kStart);
    store().setInt("HeartEntryTime", 5);  // wrong type: read as absent
    store().flush();
    expectLives(restart(), 2, 500, 7200);
}

TEST_F(GameDataLivesTest, ADamagedSnapshotNeverGivesMoreThanFullLives) {
    // Each field is brought into range by itself: 40 lives become 5 and the negative times 0. In
    // the next snapshot -2 lives become 0 and 90000 s is cut to one full countdown, while the
    // valid 50 stays.
    storeLives(40, -7, -100, kStart);
    expectLives(data(), 5, 0, 0);
    storeLives(-2, 90000, 50, kStart);
    expectLives(restart(), 0, 1200, 50);
    store().setString("HeartCount", "5");  // wrong type: the default
    store().flush();
    expectLives(restart(), 5, 0, 50);
}

TEST_F(GameDataLivesTest, TheTickCountsDownAndGrantsTheLifeWithASave) {
    storeLives(3, 2, 5, kStart);
    GameData& d = data();
    int refreshes = 0;
    d.setHeaderRefresh([&] { ++refreshes; });
    d.updateHeartTime();
    expectLives(d, 3, 1, 4);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(store().getInt("HeartTime"), 2);  // the tick itself does not save
    advanceClock(2);
    // The clock moved by 2 s, yet unlimited time drops by one, from 4 to 3. Here the clock matters
    // only for the save, which stamps kStart + 2.
    d.updateHeartTime();
    expectLives(d, 4, 1200, 3);
    EXPECT_EQ(refreshes, 3);  // the tick and the granted life
    EXPECT_EQ(store().getInt("HeartCount"), 4);
    EXPECT_EQ(store().getString("HeartEntryTime"), std::to_string(kStart + 2));
}

TEST_F(GameDataLivesTest, FullLivesOnlyCountDownUnlimitedTime) {
    storeLives(5, 0, 1, kStart);
    GameData& d = data();
    d.updateHeartTime();
    d.updateHeartTime();
    expectLives(d, 5, 0, 0);
}

TEST_F(GameDataLivesTest, TheTickerTicksOncePerSecondAndAtMostOncePerFrame) {
    storeLives(2, 1200, 0, kStart);
    GameData& d = data();
    HeartTicker ticker;
    int ticks = 0;
    for (int frame = 0; frame < 120; ++frame) {
        ticks += ticker.update(1.0f / 60.0f, d) ? 1 : 0;
    }
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(d.heartTime, 1198);
    // A 3.5 s frame pays one second now and the rest on the next frames.
    EXPECT_TRUE(ticker.update(3.5f, d));
    EXPECT_EQ(d.heartTime, 1197);
    EXPECT_TRUE(ticker.update(0.0f, d));
    EXPECT_TRUE(ticker.update(0.0f, d));
    // The 3.5 s have paid for three ticks over three calls; the half second left is not enough for
    // another.
    EXPECT_FALSE(ticker.update(0.0f, d));
    EXPECT_EQ(d.heartTime, 1195);
}

TEST_F(GameDataLivesTest, ARewardedLifeKeepsTheRunningCountdown) {
    storeLives(3, 500, 0, kStart);
    GameData& d = data();
    int refreshes = 0;
    d.setHeaderRefresh([&] { ++refreshes; });
    d.increaseHeart(false);
    expectLives(d, 4, 500);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(store().getInt("HeartCount"), 4);
    d.increaseHeart(true);
    expectLives(d, 5, 0);
}

TEST_F(GameDataLivesTest, BreakingAHeartSavesButDoesNotRefreshTheHeader) {
    GameData& d = data();
    int refreshes = 0;
    d.setHeaderRefresh([&] { ++refreshes; });
    d.breakHeart();
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(restart().heartCount, 4);
}

TEST_F(GameDataLivesTest, RefillCostsFiftyFiveGoldAndNeedsThem) {
    storeLives(1, 400, 0, kStart);
    store().setInt("TotalGold", 54);
    GameData& d = data();
    EXPECT_FALSE(d.fillHeart());
    EXPECT_EQ(d.getTotalGold(), 54);
    expectLives(d, 1, 400);

    // 55 is the exact price, so the balance may reach 0. Changing the store under a live d works
    // because gold is read from there, not from a copy.
    store().setInt("TotalGold", 55);
    EXPECT_TRUE(d.fillHeart());
    EXPECT_EQ(d.getTotalGold(), 0);
    expectLives(d, 5, 0);
    GameData& again = restart();  // saved and flushed, gold included
    EXPECT_EQ(again.getTotalGold(), 0);
    expectLives(again, 5, 0);
}

TEST_F(GameDataLivesTest, RefillWithNoGoldRecordedIsRefused) {
    // The starting 25 gold would not cover it either; an absent balance is checked as 0.
    data().breakHeart();
    EXPECT_FALSE(data().fillHeart());
    EXPECT_EQ(data().heartCount, 4);
    EXPECT_FALSE(store().has("TotalGold"));
}

TEST_F(GameDataLivesTest, FiveHoursCost199GoldOtherAmountsAreFree) {
    store().setInt("TotalGold", 250);
    GameData& d = data();
    EXPECT_TRUE(d.buyInfiniteHeart(5));
    EXPECT_EQ(d.getTotalGold(), 51);
    EXPECT_EQ(d.infiniteHeartTime, 5 * 3600);
    EXPECT_TRUE(d.buyInfiniteHeart(2));
    EXPECT_EQ(d.getTotalGold(), 51);
    EXPECT_EQ(d.infiniteHeartTime, 7 * 3600);
    GameData& again = restart();
    EXPECT_EQ(again.infiniteHeartTime, 7 * 3600);
    EXPECT_EQ(again.getTotalGold(), 51);
}

TEST_F(GameDataLivesTest, FiveHoursWithoutTheGoldAreRefusedRatherThanGoingIntoDebt) {
    store().setInt("TotalGold", 198);
    GameData& d = data();
    EXPECT_FALSE(d.buyInfiniteHeart(5));
    EXPECT_EQ(d.getTotalGold(), 198);
    EXPECT_EQ(d.infiniteHeartTime, 0);
    EXPECT_FALSE(d.buyInfiniteHeart(0));
    EXPECT_EQ(d.infiniteHeartTime, 0);
}

TEST_F(GameDataLivesTest, UnlimitedTimeSurvivesTheStoreAsA32BitValue) {
    GameData& d = data();
    // Plain narrowing would keep only the low 32 bits, 705032704 s; the save has to stop at
    // 2147483647 instead.
    d.infiniteHeartTime = 5'000'000'000LL;  // more than the key can hold
    d.saveHeartLogic();
    EXPECT_EQ(store().getInt("HeartInfTime"), INT32_MAX);
    EXPECT_EQ(restart().infiniteHeartTime, INT32_MAX);
}

TEST_F(GameDataLivesTest, QuittingCostsALifeUnlessUnlimitedAndNeverGoesBelowZero) {
    storeLives(0, 700, 0, kStart);
    GameData& d = data();
    EXPECT_FALSE(d.canStartLevel());
    d.spendLifeOnQuit();
    expectLives(d, 0, 700);
    d.spendLifeOnRestart();
    expectLives(d, 0, 700);

    storeLives(5, 0, 30, kStart);
    GameData& unlimited = restart();
    EXPECT_TRUE(unlimited.canStartLevel());
    unlimited.spendLifeOnQuit();
    unlimited.spendLifeOnRestart();
    expectLives(unlimited, 5, 0, 30);

    storeLives(5, 0, 0, kStart);
    GameData& normal = restart();
    normal.spendLifeOnQuit();
    normal.spendLifeOnRestart();
    expectLives(normal, 3, 1200);
}

TEST_F(GameDataLivesTest, TheSaveWritesTheKeysInTheirFormats) {
    storeLives(3, 600, 45, kStart - 100);
    GameData& d = data();
    // Loading has already taken the 100 s since the snapshot off both times: 600 became 500, and
    // 45 stopped at 0. The save writes these recovered values together with the current time, so
    // the next load does not charge the same 100 s again.
    d.saveHeartLogic();
    EXPECT_EQ(d.heartEntryTime, kStart);
    // Reloading drops whatever was not flushed, so the checks below prove that the save reached
    // the file.
    store().reload();
    EXPECT_EQ(store().getString("HeartEntryTime"), "1800000000");
    EXPECT_EQ(store().getInt("HeartCount"), 3);
    EXPECT_EQ(store().getInt("HeartTime"), 500);
    EXPECT_EQ(store().getInt("HeartInfTime"), 0);
}

}  // namespace
