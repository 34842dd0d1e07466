#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/bot/LevelRun.h"
#include "app/levels/LevelSource.h"

// The bands the bot's win rate must fall in for each planned difficulty, in percent. A
// good player should nearly always pass an easy level, pass a medium one about every
// other time, and need a few tries for a hard one.
struct DifficultyBand {
    double low;
    double high;
};
DifficultyBand bandFor(Difficulty difficulty);

// What one player did over the runs of one level.
struct PlayerTally {
    int games = 0;
    int wins = 0;
    int troubled = 0;         // games stopped by no swap or a board that did not rest
    double movesLeftSum = 0;  // over the won games
    double starsSum = 0;
    double scoreSum = 0;
    double boostersSum = 0;

    void add(const bot::GameResult& result);
    double winRate() const { return games ? 100.0 * wins / games : 0; }
    double movesLeft() const { return wins ? movesLeftSum / wins : 0; }
    double stars() const { return games ? starsSum / games : 0; }
    double score() const { return games ? scoreSum / games : 0; }
    double boosters() const { return games ? boostersSum / games : 0; }
};

struct LevelBalance {
    int number = 0;  // 1-based
    std::string title;
    Difficulty planned = Difficulty::Medium;
    PlayerTally bot;
    PlayerTally random;

    // Whether the bot's win rate lies inside the planned band.
    bool inBand() const;
};

// The Markdown report: how it was made, the bands, one row per level, and the levels
// outside their band.
// `boosters`: the stock of each booster the bot started every game with.
std::string balanceMarkdown(const std::vector<LevelBalance>& levels, int runs, int boosters,
                            const std::string& date, const std::string& chartName);

// The chart as a PNG: per level the planned band, the bot's win rate as a bar and the
// random player's as a dot. False with the reason in `error` when it cannot be written.
bool writeBalanceChart(const std::vector<LevelBalance>& levels, const std::string& path,
                       std::string* error);
