/*
 * Checks saved progress beyond the lives: boosters, level scores and stars, gold, the highest
 * unlocked level, gift chests and the rating state. Some values are copied into GameData when it
 * is created, so a test has to set their keys before its first data() call; others, such as gold,
 * are read from the store on each call. Tests of saving go through restart() or store().reload(),
 * which lose what was not flushed. Stored values that are out of range or of the wrong type must
 * still read as usable ones.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/progress/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

using GameDataTest = ProgressTest;

TEST_F(GameDataTest, AFreshStoreStartsAtLevelOneWithTwoOfEachBarBooster) {
    GameData& d = data();
    EXPECT_EQ(d.topLevel, 1);
    EXPECT_EQ(d.getBoosterCount(BoosterType::Fly), 2);
    EXPECT_EQ(d.getBoosterCount(BoosterType::HV), 2);
    EXPECT_EQ(d.getBoosterCount(BoosterType::Rubic), 2);
    EXPECT_EQ(d.getBoosterCount(BoosterType::Bomb), 0);  // not loaded at creation
    EXPECT_EQ(d.getTotalGold(), 25);
    EXPECT_EQ(d.getTotalStar(), 0);
    EXPECT_FLOAT_EQ(d.bannerHeight, 50.0f);
    d.calBannerHight();
    EXPECT_FLOAT_EQ(d.bannerHeight, 80.0f);
    EXPECT_EQ(d.heartCount, 5);
    EXPECT_EQ(d.heartTime, 0);
    EXPECT_EQ(d.infiniteHeartTime, 0);
    EXPECT_EQ(d.heartEntryTime, kStart);  // no snapshot yet: saved "now"
}

TEST_F(GameDataTest, CreationReadsTheMirroredKeys) {
    store().setInt("toplevel", 12);
    store().setInt("boosterFly", 7);
    // A stored 0 must stay 0: the default of 2 is for an absent key, not for an empty stock.
    store().setInt("boosterHV", 0);
    store().setInt("boosterRubic", 9);
    store().setInt("boosterBomb", 4);
    GameData& d = data();
    EXPECT_EQ(d.topLevel, 12);
    EXPECT_EQ(d.getBoosterCount(BoosterType::Fly), 7);
    EXPECT_EQ(d.getBoosterCount(BoosterType::HV), 0);
    EXPECT_EQ(d.getBoosterCount(BoosterType::Rubic), 9);
    EXPECT_EQ(d.getBoosterCount(BoosterType::Bomb), 0);
}

TEST_F(GameDataTest, BoosterGrantReadsAnAbsentStockAsThree) {
    GameData& d = data();
    // Creation shows an absent Fly stock as 2 without writing it, so the grant finds no key and
    // starts from 3: 3 + 1 = 4. The first Bomb grant gives 3 + 2 = 5 in the same way; the second
    // finds the stored 5 and makes it 8.
    d.addBooster(BoosterType::Fly, 1);
    EXPECT_EQ(d.getBoosterCount(BoosterType::Fly), 4);
    d.addBooster(BoosterType::Bomb, 2);
    EXPECT_EQ(d.getBoosterCount(BoosterType::Bomb), 5);
    d.addBooster(BoosterType::Bomb, 3);
    EXPECT_EQ(d.getBoosterCount(BoosterType::Bomb), 8);
    // Grants flush: a new process sees them.
    GameData& again = restart();
    EXPECT_EQ(again.getBoosterCount(BoosterType::Fly), 4);
    EXPECT_EQ(store().getInt("boosterBomb"), 8);
}

TEST_F(GameDataTest, UsingABoosterReadsAnAbsentStockAsTwoAndStopsAtZero) {
    GameData& d = data();
    d.decreaseBooster(BoosterType::HV);
    EXPECT_EQ(d.getBoosterCount(BoosterType::HV), 1);
    d.decreaseBooster(BoosterType::HV);
    d.decreaseBooster(BoosterType::HV);
    EXPECT_EQ(d.getBoosterCount(BoosterType::HV), 0);
    EXPECT_EQ(restart().getBoosterCount(BoosterType::HV), 0);
}

TEST_F(GameDataTest, AnUnknownBoosterTypeChangesNothing) {
    GameData& d = data();
    for (int raw : {0, 5, -1, 100}) {
        const auto type = static_cast<BoosterType>(raw);
        d.addBooster(type, 3);
        d.decreaseBooster(type);
        EXPECT_EQ(d.getBoosterCount(type), 0) << raw;
    }
    EXPECT_EQ(d.getBoosterCount(BoosterType::Fly), 2);
    EXPECT_EQ(d.getBoosterCount(BoosterType::Rubic), 2);
    // Nothing may be written either: a Fly key here would mean that an unknown type had fallen
    // through to a real booster.
    EXPECT_FALSE(store().has("boosterFly"));
}

// One pass of level 4, starting from 100 gold. The want fields are final values, not changes, so a
// wantGold of 102 means that 2 gold were paid.
struct PassCase {
    int storedScore;  // -1: absent
    int storedStars;  // -1: absent
    int score;
    int stars;
    int wantScore;
    int wantStars;
    int wantGold;
};

class LevelPassTest : public ProgressTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(LevelPassTest, KeepsTheBestAndPaysEveryThreeStarWin) {
    const PassCase& c = GetParam();
    if (c.storedScore >= 0) {
        store().setInt("score4", c.storedScore);
    }
    if (c.storedStars >= 0) {
        store().setInt("star4", c.storedStars);
    }
    store().setInt("TotalGold", 100);
    data().onLevelPass(4, c.score, c.stars);
    // Everything written is flushed.
    GameData& d = restart();
    // The fallback of -1 is no valid score or star count, so a missing key fails here instead of
    // reading as 0.
    EXPECT_EQ(store().getInt("score4", -1), c.wantScore);
    EXPECT_EQ(store().getInt("star4", -1), c.wantStars);
    EXPECT_EQ(d.getLevelStar(4), c.wantStars);
    EXPECT_EQ(d.getTotalGold(), c.wantGold);
}

// Score and stars are separate bests: 5000 with 1 star, replayed at 5000 with 2, keeps the score
// and raises the stars. Gold follows the reported count, not the stored one: a 3 pays 2 gold,
// while a 7 is stored as 3 but pays nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPassTest,
    ::testing::Values(PassCase{-1, -1, 900, 1, 900, 1, 100},     // first win
                      PassCase{-1, -1, 900, 3, 900, 3, 102},     // first 3-star win
                      PassCase{5000, 3, 6000, 3, 6000, 3, 102},  // 3 stars again still pays
                      PassCase{5000, 3, 100, 2, 5000, 3, 100},   // worse replay keeps the best
                      PassCase{5000, 1, 5000, 2, 5000, 2, 100},  // equal score, more stars
                      PassCase{-1, -1, 700, 7, 700, 3, 100}));   // stars kept within 0..3

TEST_F(GameDataTest, TopLevelRisesUpToTheLastLevelOnly) {
    store().setInt("toplevel", kLevels - 1);
    GameData& d = data();
    d.incTopLevel();
    EXPECT_EQ(d.topLevel, kLevels);
    EXPECT_EQ(store().getInt("toplevel"), kLevels);
    d.incTopLevel();
    EXPECT_EQ(d.topLevel, kLevels);
    EXPECT_EQ(store().getInt("toplevel"), kLevels);
}

TEST_F(GameDataTest, AStoredTopLevelOutsideTheCatalogueIsBroughtBack) {
    // Only the first entry names std::pair, because the list takes its element type from it. The 7
    // is in range and must come back unchanged.
    for (auto [stored, expected] :
         {std::pair{0, 1}, {-40, 1}, {kLevels + 5, kLevels}, {INT_MAX, kLevels}, {7, 7}}) {
        store().setInt("toplevel", stored);
        store().flush();
        EXPECT_EQ(restart().topLevel, expected) << stored;
        // Only read: what the file holds stays as it was until the player moves on.
        EXPECT_EQ(store().getInt("toplevel"), stored);
    }
}

TEST_F(GameDataTest, WithoutACatalogueTheTopLevelIsNeitherClampedNorRaised) {
    store().setInt("toplevel", 44);
    // The catalogue has to be emptied before data() creates the instance, since the stored level
    // is checked against the level count by then. Clamping to a count of 0 would throw away the
    // player's 44.
    loadCatalogue(0);
    GameData& d = data();
    EXPECT_EQ(d.topLevel, 44);
    d.incTopLevel();
    EXPECT_EQ(d.topLevel, 44);
}

TEST_F(GameDataTest, GoldAndStarsAreReadEveryTimeAndWrittenWithoutFlush) {
    GameData& d = data();
    store().setInt("TotalGold", 300);
    EXPECT_EQ(d.getTotalGold(), 300);  // not mirrored
    d.setTotalGold(280);
    d.setTotalStar(17);
    EXPECT_EQ(store().getInt("TotalGold"), 280);
    EXPECT_EQ(d.getTotalStar(), 17);
    store().reload();  // never flushed: gone
    EXPECT_EQ(d.getTotalGold(), 25);
    EXPECT_EQ(d.getTotalStar(), 0);
}

TEST_F(GameDataTest, DamagedValuesReadAsTheNearestSensibleOne) {
    store().setInt("TotalGold", -500);
    store().setInt("TotalStar", -3);
    store().setInt("star3", 9);
    store().setInt("star4", -2);
    store().setString("star5", "3");  // wrong type: the default
    store().setInt("score3", -10);
    store().setInt("boosterFly", -4);
    GameData& d = data();
    EXPECT_EQ(d.getTotalGold(), 0);
    EXPECT_EQ(d.getTotalStar(), 0);
    EXPECT_EQ(d.getLevelStar(3), 3);
    EXPECT_EQ(d.getLevelStar(4), 0);
    EXPECT_EQ(d.getLevelStar(5), 0);
    EXPECT_EQ(d.getLevelScore(3), 0);
    EXPECT_EQ(d.getBoosterCount(BoosterType::Fly), 0);
    d.setTotalGold(-20);  // a caller that forgot to check the balance
    EXPECT_EQ(d.getTotalGold(), 0);
}

TEST_F(GameDataTest, ThreeStarGoldDoesNotWrapAtTheTop) {
    // The reward of 2 would pass INT_MAX by one, and signed overflow is undefined in C++, so the
    // sum has to stop at the limit.
    store().setInt("TotalGold", INT_MAX - 1);
    data().onLevelPass(1, 10, 3);
    EXPECT_EQ(data().getTotalGold(), INT_MAX);
}

TEST_F(GameDataTest, ALevelNumberBelowOneRecordsNothing) {
    data().onLevelPass(0, 1000, 3);
    data().onLevelPass(-2, 1000, 3);
    EXPECT_FALSE(store().has("score0"));
    EXPECT_FALSE(store().has("star-2"));
    EXPECT_EQ(data().getTotalGold(), 25);
}

TEST_F(GameDataTest, TheNearestGiftSkipsPassedAndOpenedChests) {
    GameData& d = data();
    // The result is the first unopened gift level at or after the given one, or 0 when none is
    // left. From 9 that is 21; once 21 is opened it is 41.
    EXPECT_EQ(d.getNearGiftLevelIndex(9), 21);
    EXPECT_EQ(d.getNearGiftLevelIndex(8), 8);  // the gift level itself still counts
    EXPECT_EQ(d.getNearGiftLevelIndex(1), 8);
    d.openGiftLevel(21);
    EXPECT_TRUE(store().getBool("gl21"));
    EXPECT_EQ(d.getNearGiftLevelIndex(9), 41);
    EXPECT_EQ(d.getNearGiftLevelIndex(1002), 0);
    for (int gift : GameData::giftLevels) {
        d.openGiftLevel(gift);
    }
    EXPECT_EQ(d.getNearGiftLevelIndex(1), 0);
    EXPECT_EQ(d.getNearGiftLevelIndex(9), 0);
}

TEST_F(GameDataTest, RateBookkeepingUsesItsKeys) {
    GameData& d = data();
    EXPECT_EQ(d.getLastRateLevelId(), 0);
    EXPECT_FALSE(d.isRateClickOk());
    d.setRateLevelId(23);
    d.clickRateOk();
    EXPECT_EQ(store().getInt("lastratelevelid"), 23);
    EXPECT_TRUE(store().getBool("rateok"));
    EXPECT_EQ(d.getLastRateLevelId(), 23);
    EXPECT_TRUE(d.isRateClickOk());
}

TEST_F(GameDataTest, TheInstanceLivesUntilDestroyed) {
    GameData* first = GameData::getInstance();
    EXPECT_EQ(GameData::getInstance(), first);
    // Changed in memory only, so the new instance finds no stored level and starts at 1 again.
    // After destroyInstance() the test does not use first any more, as it belongs to the old
    // instance.
    first->topLevel = 9;
    GameData::destroyInstance();
    EXPECT_EQ(GameData::getInstance()->topLevel, 1);  // re-read from the store
}

// The progress file cannot be read (here: a directory in its place). The game starts as a
// new player would, plays and wins a level, and the unreadable file is still there,
// untouched, for the next launch.
TEST_F(GameDataTest, AnUnreadableStoreIsPlayedWithDefaultsAndKept) {
    // A directory at this path cannot be read as a file. The entry inside it matters too: a plain
    // remove fails on a directory that is not empty, and finding keep at the end shows that saving
    // left it in place.
    std::filesystem::create_directories(std::filesystem::path(store().filePath()) / "keep");
    store().reload();
    ::testing::internal::CaptureStderr();
    GameData& d = data();
    EXPECT_EQ(d.topLevel, 1);
    EXPECT_EQ(d.getTotalGold(), 25);
    d.onLevelPass(1, 500, 3);
    d.incTopLevel();
    EXPECT_EQ(d.topLevel, 2);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("cannot be read"), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(store().filePath()) / "keep"));
}

}  // namespace
