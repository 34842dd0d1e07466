// The headless play: a board after every move, a summary at the end, the same game for the
// same seed.
#ifdef VELLOMAR_SANDBOX_PROGRAM

#include "app/vellomar/HeadlessPlay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/LevelManager.h"
#include "support/FileText.h"

namespace {

using vellomar::app::HeadlessPlay;
using vellomar::app::ProgramOptions;

// The code starts at -1, so a result that was never filled in cannot pass for a successful run.
struct Played {
    int code = -1;
    std::string text;
    HeadlessPlay::Summary summary;
};

// Plays one game from start to end and returns copies of its output and summary, since the
// HeadlessPlay object ends with this call.
Played play(std::uint32_t seed, std::int64_t moves) {
    ProgramOptions options;
    options.seed = seed;
    options.moves = moves;
    HeadlessPlay headless(options);
    Played played;
    std::FILE* out = std::tmpfile();
    played.code = headless.run(out);
    // Has to come before fclose, because a tmpfile is deleted when it is closed.
    played.text = testsupport::fileText(out);
    std::fclose(out);
    played.summary = headless.summary();
    // Drops the shared level manager, so that the next game in this process does not start with
    // the one this game used.
    LevelManager::destroyInstance();
    return played;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        all.push_back(line);
    }
    return all;
}

// Level 1 is 5 rows of 4 cells: every board printed has 5 lines of four fields.
void expectBoardAt(const std::vector<std::string>& all, std::size_t first) {
    // Guards the indexing below. A failed ASSERT only leaves this helper, and the calling test
    // goes on.
    ASSERT_LE(first + 5, all.size());
    for (std::size_t i = first; i < first + 5; ++i) {
        std::istringstream fields(all[i]);
        int count = 0;
        // Reading by fields skips runs of spaces, so the width of the printed columns does not
        // matter.
        for (std::string token; fields >> token;) {
            ++count;
            EXPECT_NE(token, ".") << "an empty cell at rest: " << all[i];
        }
        EXPECT_EQ(count, 4) << all[i];
    }
}

TEST(HeadlessPlay, PrintsTheBoardAfterEachMoveAndASummary) {
    const Played played = play(11, 4);
    ASSERT_EQ(played.code, 0) << played.text;
    const std::vector<std::string> all = lines(played.text);
    std::size_t start = 0;
    while (start < all.size() && all[start] != "start:") {
        ++start;
    }
    // If "start:" was never printed, start equals all.size() and the range check in the helper
    // reports it instead of reading past the end.
    expectBoardAt(all, start + 1);
    int moves = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // rfind with position 0 can only match at the start of the line, so it works as a "starts
        // with" test.
        if (all[i].rfind("move ", 0) == 0) {
            ++moves;
            EXPECT_EQ(all[i].rfind("move " + std::to_string(moves) + ":", 0), 0u) << all[i];
            // The level gives 15 moves and the printed moves count up from 1, so "move 3:" has to
            // come with "moves left 12".
            EXPECT_NE(all[i].find("moves left " + std::to_string(15 - moves)), std::string::npos)
                << all[i];
            expectBoardAt(all, i + 1);
        }
    }
    EXPECT_EQ(moves, 4);
    EXPECT_EQ(played.summary.moves, 4);
    EXPECT_EQ(played.summary.movesLeft, 11);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().rfind("summary: level 1, seed 11: stopped after 4 moves", 0), 0u)
        << all.back();
}

TEST(HeadlessPlay, PlaysTheLevelToItsEndTheSameWayForTheSameSeed) {
    // A limit of 1000 is far above the 15 moves of the level, so the level ends by its own rules
    // and not by the limit.
    const Played first = play(5, 1000);
    const Played second = play(5, 1000);
    ASSERT_EQ(first.code, 0) << first.text;
    EXPECT_EQ(first.text, second.text);
    EXPECT_FALSE(first.summary.stuck);
    EXPECT_TRUE(first.summary.result == "Out of moves" || first.summary.result == "Level complete")
        << first.summary.result;
    // A won level's bonus time spends the moves left as bombs.
    if (first.summary.result == "Out of moves") {
        // On a loss each of the 15 moves is either played or left over, so the two add up exactly.
        EXPECT_EQ(first.summary.moves + first.summary.movesLeft, 15);
    } else {
        EXPECT_LE(first.summary.moves + first.summary.movesLeft, 15);
    }
    EXPECT_GT(first.summary.score, 0);
    EXPECT_NE(play(6, 3).text, play(7, 3).text) << "the seed changes nothing";
}

}  // namespace

#endif
