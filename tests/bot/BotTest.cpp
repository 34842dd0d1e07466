// The bot judges swaps by what they do for the level, keeps to what a person may touch,
// and plays a whole level the same way twice for the same seed.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/bot/BoosterJudge.h"
#include "app/bot/LevelRun.h"
#include "app/bot/SwapJudge.h"
#include "game/board/Board.h"
#include "game/board/LevelManager.h"
#include "game/progress/GameData.h"
#include "support/BoardFixture.h"

namespace {

using boardtest::BoardTest;
using boardtest::LevelSettings;

// Swapping the yellow of (0, 2) with the red below it makes three reds in row 0; swapping
// the yellow of (2, 2) with the blue below it makes three blues in row 2. Only red is a
// target.
constexpr const char* kTwoMatches = R"(
    r  r  y  g  p
    g  p  r  y  g
    b  b  y  p  y
    p  g  b  g  p
)";

TEST_F(BoardTest, TheBotPrefersTheMatchThatCollectsItsTarget) {
    LevelSettings settings;
    settings.targets = {{1, 20}};
    ASSERT_TRUE(build(kTwoMatches, settings)) << lastError();
    const bot::Swap red{{0, 2}, Direction::Down};
    const bot::Swap blue{{2, 2}, Direction::Down};
    const std::vector<bot::Swap> swaps = bot::allowedSwaps(*board());
    ASSERT_NE(std::find(swaps.begin(), swaps.end(), red), swaps.end());
    ASSERT_NE(std::find(swaps.begin(), swaps.end(), blue), swaps.end());
    const std::string before = print();
    EXPECT_GT(bot::judgeSwap(*board(), red), bot::judgeSwap(*board(), blue));
    // Judging leaves the position as it was.
    EXPECT_EQ(print(), before);
}

TEST_F(BoardTest, TheBotValuesASpecialAboveAPlainMatch) {
    LevelSettings settings;
    settings.targets = {{6, 20}};
    ASSERT_TRUE(build(R"(
        g  g  y  g  b
        p  b  g  r  p
        b  r  p  y  r
        y  r  p  b  y
    )",
                      settings))
        << lastError();
    // The yellow of (0, 2) down makes four greens in row 0: a line special.
    const bot::Swap four{{0, 2}, Direction::Down};
    const std::vector<bot::Swap> swaps = bot::allowedSwaps(*board());
    ASSERT_NE(std::find(swaps.begin(), swaps.end(), four), swaps.end());
    double best = 0;
    for (const bot::Swap& swap : swaps) {
        if (!(swap == four)) {
            best = std::max(best, bot::judgeSwap(*board(), swap));
        }
    }
    EXPECT_GT(bot::judgeSwap(*board(), four), best);
}

TEST_F(BoardTest, DuringATutorialTheBotTouchesOnlyTheTutorialCells) {
    ASSERT_TRUE(build(R"(
        g   y   b    y
        y   r   T1r  b
        T0r T0r T1y  b
        b   y   r    y
    )")) << lastError();
    ASSERT_TRUE(board()->tutorialActive);
    const std::vector<bot::Swap> swaps = bot::allowedSwaps(*board());
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_EQ(swaps[0], (bot::Swap{{1, 2}, Direction::Down}));
}

TEST_F(BoardTest, TheBoostersAreJudgedByWhatTheyClearForTheTargets) {
    LevelSettings settings;
    settings.targets = {{1, 30}};
    ASSERT_TRUE(build(R"(
        r  r  g  r  r
        b  y  p  g  y
        g  p  y  b  p
        y  b  g  p  b
    )",
                      settings))
        << lastError();
    const std::string before = print();
    const auto value = [&](BoosterType type, IntVec2 at) {
        return bot::judgeBooster(*board(), {type, at});
    };
    // The cross through the row of reds beats the one through a row without any.
    EXPECT_GT(value(BoosterType::HV, {0, 2}), value(BoosterType::HV, {2, 2}));
    // The colour bomb aimed at a red takes every red; aimed at a blue, no target.
    EXPECT_GT(value(BoosterType::Rubic, {0, 0}), value(BoosterType::Rubic, {1, 0}));
    // The fly hits one cell: a red is worth more than a green.
    EXPECT_GT(value(BoosterType::Fly, {0, 0}), value(BoosterType::Fly, {0, 2}));
    // Every cell takes the fly and the cross; the colour bomb only a coloured piece.
    EXPECT_EQ(bot::boosterUses(*board(), BoosterType::HV).size(), 20u);
    EXPECT_EQ(bot::boosterUses(*board(), BoosterType::Rubic).size(), 20u);
    EXPECT_EQ(print(), before);
}

// A level of three moves and a target no three swaps can reach: every move is one of the
// last, so a bot with boosters spends them, by taps on the booster bar.
TEST(LevelRun, GivenBoostersTheBotSpendsThemThroughTheBar) {
    using boardtest::levelJson;
    using boardtest::parseGrid;
    LevelSettings settings;
    settings.moves = 3;
    settings.targets = {{1, 60}};
    const std::string catalogue = R"({"levels": [)" +
                                  levelJson({parseGrid(R"(
        S?  S?  S?  S?  S?  S?  S?
        ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?
    )")},
                                            settings) +
                                  "]}";
    ASSERT_TRUE(LevelManager::getInstance()->loadFromText(catalogue, "[0]"))
        << LevelManager::getInstance()->loadError();
    GameData* store = GameData::getInstance();
    const auto stockLeft = [store] {
        return store->getBoosterCount(BoosterType::Fly) + store->getBoosterCount(BoosterType::HV) +
               store->getBoosterCount(BoosterType::Rubic);
    };
    const bot::GameResult without = bot::LevelRun(0, 5, bot::Player::Bot).play();
    EXPECT_EQ(without.boostersUsed, 0);
    EXPECT_EQ(stockLeft(), 0);
    const bot::GameResult first = bot::LevelRun(0, 5, bot::Player::Bot, 1).play();
    EXPECT_TRUE(first.trouble.empty()) << first.trouble;
    EXPECT_GE(first.boostersUsed, 1);
    EXPECT_LE(first.boostersUsed, 3);
    // Each one went through the bar, which takes it from the player store.
    EXPECT_EQ(stockLeft(), 3 - first.boostersUsed);
    EXPECT_EQ(first.movesPlayed, 3) << "a booster is no move";
    const bot::GameResult again = bot::LevelRun(0, 5, bot::Player::Bot, 1).play();
    EXPECT_EQ(again.boostersUsed, first.boostersUsed);
    EXPECT_EQ(again.score, first.score);
    // The random player never uses any.
    EXPECT_EQ(bot::LevelRun(0, 5, bot::Player::Random, 1).play().boostersUsed, 0);
    LevelManager::destroyInstance();
}

TEST(LevelRun, TheSameSeedPlaysTheSameGame) {
    ASSERT_TRUE(LevelManager::getInstance()->load()) << LevelManager::getInstance()->loadError();
    for (const bot::Player player : {bot::Player::Bot, bot::Player::Random}) {
        const bot::GameResult first = bot::LevelRun(1, 7, player).play();
        const bot::GameResult again = bot::LevelRun(1, 7, player).play();
        EXPECT_TRUE(first.trouble.empty()) << first.trouble;
        EXPECT_GT(first.movesPlayed, 0);
        EXPECT_EQ(first.movesPlayed, again.movesPlayed) << bot::playerName(player);
        EXPECT_EQ(first.score, again.score) << bot::playerName(player);
        EXPECT_EQ(first.won, again.won) << bot::playerName(player);
    }
    LevelManager::destroyInstance();
}

// A gold level of two boards without any ore: the first board is done at once, and the
// bot plays on on the second, as the play scene would.
TEST(LevelRun, GoldLevelsGoOnToTheirNextBoard) {
    using boardtest::levelJson;
    using boardtest::parseGrid;
    constexpr const char* kGrid = R"(
        S?  S?  S?  S?  S?
        ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?
    )";
    LevelSettings gold;
    gold.moves = 3;
    gold.targets = {{144, 4}};
    const std::string catalogue =
        R"({"levels": [)" + levelJson({parseGrid(kGrid), parseGrid(kGrid)}, gold) + "]}";
    ASSERT_TRUE(LevelManager::getInstance()->loadFromText(catalogue, "[1]"))
        << LevelManager::getInstance()->loadError();
    const bot::GameResult result = bot::LevelRun(0, 3, bot::Player::Bot).play();
    EXPECT_TRUE(result.trouble.empty()) << result.trouble;
    EXPECT_EQ(result.boardsPlayed, 2);
    EXPECT_EQ(result.movesPlayed, 3);
    EXPECT_FALSE(result.won);
    LevelManager::destroyInstance();
}

}  // namespace
