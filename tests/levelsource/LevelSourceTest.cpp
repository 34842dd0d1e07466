// Level sources: what a designer writes reads back to the level it means, and the
// messages name the file, the line and what is wrong.

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "app/levels/LevelCatalogueJson.h"
#include "app/levels/LevelSource.h"
#include "app/levels/LevelSourceFolder.h"
#include "app/levels/LevelSourceImport.h"
#include "game/board/GridNotation.h"

namespace {

using gridnotation::CellCodes;

// Each pair is a cell code and a piece code, formatted to a token and parsed back. The table mixes
// pairs that have a short form with pairs that are written raw, and both kinds must give the same
// two numbers again.
TEST(LevelSourceNotation, EveryCodeFormatsToATokenThatReadsBack) {
    const CellCodes cases[] = {
        {0, 1},       {5, 0},        {4, 107},      {2, 150},      {1, 150},      {0, 150},
        {5, 150},     {40000005, 4}, {30000000, 0}, {100000, 127}, {0, 10000073}, {0, 30000073},
        {0, 2003005}, {0, 8001},     {0, 4000001},  {0, 3000102},  {0, 1001},     {10, 1},
        {100, 150},   {3000000, 0},  {12000, 0},    {3, 1},        {2, 1},        {0, 12345678},
        {0, 99999},   {0, 437},      {7000005, 0},  {0, 91},       {0, 7004},     {600000, 128},
    };
    for (const CellCodes& codes : cases) {
        const std::string token = gridnotation::formatCodes(codes);
        // Starts at a pair no case uses, so a parse that reports success without filling it fails
        // the comparison below.
        CellCodes back{-1, -1};
        EXPECT_TRUE(gridnotation::parseToken(token, &back)) << token;
        EXPECT_EQ(back, codes) << codes.cellCode << ":" << codes.pieceCode << " -> " << token;
    }
    // What the short form can say is not written raw.
    EXPECT_EQ(gridnotation::formatCodes({5, 0}), "S?");
    EXPECT_EQ(gridnotation::formatCodes({0, 2003005}), "p&$W");
    EXPECT_EQ(gridnotation::formatCodes({0, 10000073}), "bCv");
    // The raw form is the cell code, a colon and the piece code.
    EXPECT_EQ(gridnotation::formatCodes({10, 1}), "10:1");
}

constexpr const char* kSource = R"(// a comment line
title Two boards
difficulty hard
moves 21
colours r y b p
stars 100 200 300
target r 12
target gold 3
paw-sources

board
  Sr  Sy  S?
  #   b*  rV
board below
  S? S?
  .  K$
)";

TEST(LevelSource, ReadsSettingsAndBoards) {
    const LevelSourceReading reading = readLevelSource(kSource, "two.level");
    // front() is reached only when ok() is false, since gtest evaluates the streamed message on
    // failure alone.
    ASSERT_TRUE(reading.ok()) << reading.problems.front();
    const LevelSource& level = reading.level;
    EXPECT_EQ(level.title, "Two boards");
    EXPECT_EQ(level.difficulty, Difficulty::Hard);
    EXPECT_EQ(level.moves, 21);
    // The bits follow the letter order r y b g p o, so r, y, b and p give 1, 2, 4 and 16. The
    // weights below use the same order by index: g and o, which the source leaves out, weigh 0.
    EXPECT_EQ(level.colourMask, 1 | 2 | 4 | 16);
    EXPECT_EQ(level.weights, (std::array<std::int32_t, 6>{1, 1, 1, 0, 1, 0}));
    ASSERT_EQ(level.targets.size(), 2u);
    EXPECT_EQ(level.targets[1].id, 144);
    EXPECT_EQ(level.kindFromTargets(), 1);
    EXPECT_EQ(level.candySource, 61);
    ASSERT_EQ(level.boards.size(), 2u);
    EXPECT_FALSE(level.boards[0].direction);
    EXPECT_EQ(level.boards[1].direction, 1);
    // Cells are indexed row first, both from 0: [1][0] is the "#" that begins the second row, and
    // [1][1] of the second board is its "K$".
    EXPECT_EQ(level.boards[0].grid.cells[1][0], (CellCodes{2, 150}));
    EXPECT_EQ(level.boards[1].grid.cells[1][1], (CellCodes{0, 2110}));
    // Writing it again and reading that gives the same level files.
    const LevelSourceReading again = readLevelSource(writeLevelSource(level), "again.level");
    ASSERT_TRUE(again.ok()) << again.problems.front();
    EXPECT_EQ(levelsJson({again.level}), levelsJson({level}));
}

// The problem is the beginning of an expected message, so a case need not spell out how the
// message ends.
struct BadSource {
    const char* text;
    const char* problem;
};

TEST(LevelSource, ProblemsNameTheFileAndLine) {
    constexpr const char* kGood = "difficulty easy\nmoves 5\ncolours r y b\nstars 1 2 3\n";
    const BadSource cases[] = {
        {"moves 5\nmoves 6\n", "bad.level:2: \"moves\" is given twice"},
        {"difficulty tricky\n", "bad.level:1: \"difficulty\" is one of easy, medium, hard"},
        {"colours r x\n", "bad.level:1: \"colours\": \"x\" is not one of r y b g p o"},
        {"target zz 3\n", "bad.level:1: \"target\": \"zz\" names nothing to collect"},
        {"target r 1\ntarget y 1\ntarget b 1\n", "bad.level:3: a level has at most two targets"},
        {"stars 1 2\n", "bad.level:1: \"stars\" takes 3 numbers"},
        {"r r r\n", "bad.level:1: \"r\" is no keyword, and no board has begun"},
        {"board\n r y\n b\n", "bad.level:1: board 1: row 1 has 1 cells, row 0 has 2"},
        {"board\n r zz\n", "bad.level:1: board 1: row 0, column 1: unknown token \"zz\""},
        {"board sideways\n r\n", "bad.level:1: \"board\": \"sideways\" is not below, right"},
        {"", "bad.level: a level needs at least one \"board\""},
    };
    // The snippets leave out other settings, so a reading can hold further problems. The case
    // passes if one of them starts with the expected text. Boards are counted from 1 but rows and
    // columns from 0, and a row problem carries the line of its "board" keyword.
    for (const BadSource& c : cases) {
        const LevelSourceReading reading = readLevelSource(c.text, "bad.level");
        bool found = false;
        for (const std::string& problem : reading.problems) {
            found = found || problem.rfind(c.problem, 0) == 0;
        }
        EXPECT_TRUE(found) << c.text << "\nfirst problem: "
                           << (reading.problems.empty() ? "none" : reading.problems.front());
    }
    EXPECT_TRUE(readLevelSource(std::string(kGood) + "board\n r y b\n", "good.level").ok());
    // Something absent has no line to point at, so the message carries the file name only. It must
    // also come first in the list.
    const LevelSourceReading missing = readLevelSource("board\n r\n", "bare.level");
    EXPECT_EQ(missing.problems.front(), "bare.level: \"difficulty\" is missing");
}

// The shipped sources, written out again by the writer, read back to the same catalogue:
// the writer says everything a source can say.
TEST(LevelSource, ShippedSourcesSurviveAWriteAndRead) {
    const LevelSourceFolder folder = readLevelSourceFolder(VELLOMAR_LEVEL_SOURCES);
    ASSERT_TRUE(folder.ok()) << folder.problems.front();
    // An empty folder would let every loop below pass without comparing anything.
    ASSERT_GE(folder.levels.size(), 1u);
    std::vector<LevelSource> again;
    for (std::size_t i = 0; i < folder.levels.size(); ++i) {
        LevelSourceReading reading =
            readLevelSource(writeLevelSource(folder.levels[i]), folder.files[i]);
        ASSERT_TRUE(reading.ok()) << reading.problems.front();
        // Compared on its own, and before the level is moved out of the reading. The import below
        // hands in Easy for every level and compares only the levels JSON.
        EXPECT_EQ(reading.level.difficulty, folder.levels[i].difficulty) << folder.files[i];
        again.push_back(std::move(reading.level));
    }
    const std::string json = levelsJson(folder.levels);
    EXPECT_EQ(levelsJson(again), json);
    EXPECT_EQ(levelTypesJson(again), levelTypesJson(folder.levels));

    // And importing the built JSON gives the sources back.
    rapidjson::Document built;
    built.Parse(json.c_str());
    ASSERT_FALSE(built.HasParseError());
    std::vector<LevelSource> imported;
    for (std::size_t i = 0; i < folder.levels.size(); ++i) {
        // Element i of the built array belongs to folder.levels[i], because the JSON was written
        // from that list in order. The shown type is handed in beside the JSON value.
        imported.push_back(importLevel(built["levels"][static_cast<rapidjson::SizeType>(i)],
                                       folder.levels[i].shownType(), Difficulty::Easy));
    }
    EXPECT_EQ(levelsJson(imported), json);
}

}  // namespace
