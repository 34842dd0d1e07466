// The test grid notation decodes to the level numbers the level file would hold.

#include <gtest/gtest.h>

#include "support/BoardFixture.h"

namespace boardtest {
namespace {

// Pins down the two parsers that turn test text into numbers: parseToken for one token and
// parseGrid for a whole board. One table pairs accepted tokens with the codes they must give, a
// list holds tokens that must fail, and the last test reads whole grids and their error texts. No
// board is built here.
struct TokenCase {
    const char* token;
    CellCodes codes;
};

TEST(GridNotation, TokensGiveTheLevelNumbers) {
    // Marks after the letter add to the piece number: g is 4, and & $ % add 1000, 2000 and 4000,
    // so "g&$%" gives 7004.
    const TokenCase cases[] = {
        {"r", {0, 1}},          {"o", {0, 6}},           {"?", {0, 0}},
        {"-", {0, 150}},        {"#", {2, 150}},         {".", {1, 150}},
        {"rH", {0, 11}},        {"bV", {0, 23}},         {"gT", {0, 34}},
        {"pL", {0, 45}},        {"yF", {0, 52}},         {"oP", {0, 66}},
        {"rX", {0, 81}},        {"bC", {0, 73}},         {"bCv", {0, 10000073}},
        {"bC^", {0, 30000073}}, {"@", {0, 91}},          {"K", {0, 110}},
        {"D", {0, 106}},        {"D4", {0, 109}},        {"92", {0, 92}},
        {"Sr", {5, 1}},         {"ED2", {4, 107}},       {"T1g", {40000000, 4}},
        {"T0?", {30000000, 0}}, {"ST2b", {50000005, 3}}, {"r*", {0, 300001}},
        {"r*j", {0, 400001}},   {"rJ", {0, 200001}},     {"b&", {0, 1003}},
        {"K$", {0, 2110}},      {"y%", {0, 4002}},       {"g&$%", {0, 7004}},
        {"r~", {0, 8001}},      {"rs", {0, 3000001}},    {"rsw", {0, 4000001}},
        {"rW", {0, 2000001}},   {"10:1", {10, 1}},       {"100:150", {100, 150}},
    };
    for (const TokenCase& c : cases) {
        CellCodes codes;
        EXPECT_TRUE(parseToken(c.token, &codes)) << c.token;
        EXPECT_EQ(codes, c.codes) << c.token << " -> " << codes.cellCode << ":" << codes.pieceCode;
    }
}

TEST(GridNotation, UnknownTokensAreRefused) {
    for (const char* token : {"", "x", "rZ", "r!", "SS r", "r~&", "1:", ":1", "144", "T", "#r"}) {
        // Starting from 7:7 shows that a refused token leaves the caller's codes untouched.
        CellCodes codes{7, 7};
        EXPECT_FALSE(parseToken(token, &codes)) << token;
        EXPECT_EQ(codes, (CellCodes{7, 7})) << token;
    }
}

TEST(GridNotation, GridsKeepRowsAndNameTheBadToken) {
    // The blank first and last lines of the raw string must not count as rows.
    const ParsedGrid grid = parseGrid(R"(
        r  y  b
        g  Sr #
    )");
    ASSERT_TRUE(grid.ok()) << grid.error;
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.cells[1][1], (CellCodes{5, 1}));

    // Rows and columns count from 0, so the second token of the second line is row 1, column 1.
    EXPECT_EQ(parseGrid("r y\nb zz\n").error, "row 1, column 1: unknown token \"zz\"");
    EXPECT_EQ(parseGrid("r y\nb\n").error, "row 1 has 1 cells, row 0 has 2");
    EXPECT_FALSE(parseGrid("  \n \n").ok());
    EXPECT_FALSE(parseGrid("r r r r r r r r r r\n").ok());
}

}  // namespace
}  // namespace boardtest
