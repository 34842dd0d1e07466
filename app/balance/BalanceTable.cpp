/*
 * Adds up game results per player, compares the bot's win rate with the band of the planned
 * difficulty and renders the outcome as Markdown. The tallies hold only sums, which the accessors
 * in the header divide when they are read, so games can be added in any order. The bounds come
 * from one function, shared by the verdict, the report text and the chart. The report makes a
 * single pass over the levels, writing rows and gathering those outside their band for the closing
 * line.
 */
#include "app/balance/BalanceTable.h"

#include <cstdio>
#include <sstream>

// Both bounds are inclusive and neighbouring bands touch: a rate of exactly 40 suits a hard level
// and a medium one alike.
DifficultyBand bandFor(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return {80, 100};
        case Difficulty::Hard:
            return {15, 40};
        default:
            return {40, 80};
    }
}

void PlayerTally::add(const bot::GameResult& result) {
    ++games;
    wins += result.won ? 1 : 0;
    // A stopped game still counts in `games`, so unless it was won it lowers the win rate.
    troubled += result.trouble.empty() ? 0 : 1;
    // Lost games add nothing because the average divides by wins: wins with 5 and 8 moves left
    // give 6.5, however many games were lost.
    movesLeftSum += result.won ? result.movesLeft : 0;
    starsSum += result.stars;
    scoreSum += result.score;
    boostersSum += result.boostersUsed;
}

// Compares the unrounded rate: 199 wins in 250 games is 79.6, which the table prints as 80 % yet
// lies outside the easy band. Without games the rate is 0, outside all three bands.
bool LevelBalance::inBand() const {
    const DifficultyBand band = bandFor(planned);
    const double rate = bot.winRate();
    return rate >= band.low && rate <= band.high;
}

namespace {

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A band reaching 100 is written with its lower bound alone, "≥ 80 %"; the others show both, as
// "40–80 %".
std::string bandText(Difficulty difficulty) {
    const DifficultyBand band = bandFor(difficulty);
    return band.high >= 100 ? "≥ " + fixed(band.low, 0) + " %"
                            : fixed(band.low, 0) + "–" + fixed(band.high, 0) + " %";
}

}  // namespace

std::string balanceMarkdown(const std::vector<LevelBalance>& levels, int runs, int boosters,
                            const std::string& date, const std::string& chartName) {
    std::ostringstream out;
    out << "# Level balance\n\n";
    out << "Made by `vellomar-balance --runs " << runs
        << (boosters > 0 ? " --boosters " + std::to_string(boosters) : std::string()) << "` on "
        << date << ": each level played " << runs << " times by the bot (it judges every "
        << "allowed swap"
        << (boosters > 0 ? ", and every use of the " + std::to_string(boosters) +
                               " of each booster it starts a game with,"
                         : std::string())
        << " by what it does for the targets" << (boosters > 0 ? "" : "; it uses no boosters")
        << ") and " << runs << " times by random allowed swaps, every game with its own seed. "
        << "Moves left are counted when the targets are reached, over the won games; stars "
        << "and score over all games.\n\n";
    out << "Bands for the bot's win rate: easy " << bandText(Difficulty::Easy) << ", medium "
        << bandText(Difficulty::Medium) << ", hard " << bandText(Difficulty::Hard) << ".\n\n";
    out << "![bot and random win rates per level](" << chartName << ")\n\n";
    // The header, the separator and the rows add the booster column under the same test. Change
    // them together, or the cells no longer line up.
    out << "| Level | Title | Planned | Bot wins | Random wins | Bot moves left | Bot stars | "
           "Bot score | Random score | "
        << (boosters > 0 ? "Bot boosters | " : "") << "|\n";
    out << "|---:|---|---|---:|---:|---:|---:|---:|---:|" << (boosters > 0 ? "---:|" : "")
        << "---|\n";
    // Points into `levels`, which stays unchanged for as long as these pointers are used.
    std::vector<const LevelBalance*> outside;
    for (const LevelBalance& level : levels) {
        const bool ok = level.inBand();
        if (!ok) {
            outside.push_back(&level);
        }
        // The last cell carries the remarks. Stopped games of both players are summed there: 2 and
        // 1 give "3 games stopped", even on a level inside its band.
        out << "| " << level.number << " | " << level.title << " | "
            << difficultyName(level.planned) << " | " << fixed(level.bot.winRate(), 0) << " % | "
            << fixed(level.random.winRate(), 0) << " % | " << fixed(level.bot.movesLeft(), 1)
            << " | " << fixed(level.bot.stars(), 1) << " | " << fixed(level.bot.score(), 0) << " | "
            << fixed(level.random.score(), 0) << " | "
            << (boosters > 0 ? fixed(level.bot.boosters(), 1) + " | " : "")
            << (ok ? "" : "**outside " + bandText(level.planned) + "**")
            << (level.bot.troubled + level.random.troubled > 0
                    ? " " + std::to_string(level.bot.troubled + level.random.troubled) +
                          " games stopped"
                    : "")
            << " |\n";
    }
    out << "\n";
    if (outside.empty()) {
        out << "Every level is inside its band.\n";
    } else {
        out << outside.size() << " of " << levels.size() << " levels are outside their band:";
        for (std::size_t i = 0; i < outside.size(); ++i) {
            out << (i ? ", " : " ") << outside[i]->number;
        }
        out << ".\n";
    }
    return out.str();
}
