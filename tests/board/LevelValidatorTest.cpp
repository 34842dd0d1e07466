/*
 * Checks that the level validator accepts good documents and explains bad ones with exact
 * messages. The main table holds edits: each is applied to a fresh valid level, which is then
 * validated as level 12 of levels.json, and the single expected message is compared word for word.
 * Plain tests cover several problems at once, parse errors, the level kinds file and the outer
 * shape of the catalogue. The validator reports through a LevelProblems object, which carries the
 * file name that starts each message, so the tests read their answers from there. The last test
 * checks the rule that ties a level kind to target ids.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/board/LevelKind.h"
#include "game/board/LevelProblems.h"
#include "game/board/LevelValidator.h"
#include "tests/board/LevelJson.h"

namespace {

using Edit = std::function<void(rapidjson::Document&)>;

// Returns an edit that runs later, when the test has its document. The lambda copies the two
// pointers, not the text behind them, so the arguments must outlive the table; string literals do.
// The value is JSON text: "5" sets a number, while "\"5\"" sets a string.
Edit set(const char* pointer, const char* json) {
    return [=](rapidjson::Document& d) { setJson(d, pointer, json); };
}
// Erasing an object member makes the key missing, while erasing an array index shortens the array:
// without "/board/0/candies/8" eight rows remain. Like set(), it keeps the pointer alone.
Edit erase(const char* pointer) {
    return [=](rapidjson::Document& d) { eraseJson(d, pointer); };
}

// One row of the main table. The name becomes part of the test's name and the edit turns the valid
// level into the case. Since each row starts from a fresh level, rows cannot influence each other
// and their order does not matter.
struct BrokenCase {
    const char* name;
    Edit edit;
    const char* message;  // "" = still valid
};

// GoogleTest finds this overload by its argument type and uses it to print a parameter. Without it
// a failure would show the raw bytes of the struct in place of the case name.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// A full 9 x 9 grid of code 0, which passes the cell rules at any position. It can replace "cells"
// without adding a problem of its own.
const char* const kGrid9x9 =
    "[[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],"
    "[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],"
    "[0,0,0,0,0,0,0,0,0]]";

// Adds five copies to the one board of the valid level, giving six, one more than the limit. The
// copies are valid, so the count is the sole fault.
void sixBoards(rapidjson::Document& d) {
    rapidjson::Value& boards = d["board"];
    for (int i = 0; i < 5; ++i) {
        // RapidJSON moves a value into the array on PushBack and leaves the source null, so each
        // pass needs a new deep copy. boards[0] is looked up again each time because growing the
        // array may relocate its elements. The copy uses the document's allocator, so it lives as
        // long as the document.
        rapidjson::Value copy(boards[0], d.GetAllocator());
        boards.PushBack(copy, d.GetAllocator());
    }
}

// Adds no state of its own; the suite name is shared with the plain tests further down, which do
// not take a parameter.
class LevelValidatorTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(LevelValidatorTest, NamesFileLevelAndKey) {
    const BrokenCase& c = GetParam();
    // The board of this level uses 6 rows and 5 columns of the 9 x 9 grid, and the positions in
    // the table depend on that. Row 5 is the last row and column 4 the last column, so a 2 x 2
    // piece anchored at [5][0] or [2][4] is refused, while 132 at [4][3] covers rows 4 to 5 and
    // columns 3 to 4 and fits. The cell at [8][8] is outside the used area, so its bad units digit
    // is ignored.
    rapidjson::Document json = validLevelJson();
    c.edit(json);
    LevelProblems problems("levels.json");
    // The 12 is the level number that PREFIX repeats; change both together.
    const bool valid = levelvalidator::validateLevel(json, 12, problems);
    // An empty message marks a row that must stay valid. These rows guard the near side of a limit
    // or a value that is to be ignored, so that a rule made too strict is noticed as well.
    if (std::string(c.message).empty()) {
        EXPECT_TRUE(valid) << problems.joined();
        return;
    }
    EXPECT_FALSE(valid);
    // Exactly one problem is required, so a fault may not set off follow-up messages: a height of
    // 0 must not also lead to complaints about the cells. It also stops the test before
    // messages()[0] is read from an empty list.
    ASSERT_EQ(problems.size(), 1u) << problems.joined();
    EXPECT_EQ(problems.messages()[0], c.message);
}

// A macro and not a constant, because adjacent string literals are joined at compile time and the
// table needs plain const char* messages.
#define PREFIX "levels.json: level 12: "

// Cell and piece codes pack several values into decimal digits, counted from the right. 13000 has
// 13 in digits 4 and 5, above the limit of 12; 700000 has 7 in digit 6, above 6. 40000071 is piece
// 71 with orientation 4, above 3. The mark in 7000000 is 3 columns by 4 rows: from [2][2] it
// covers rows 2 to 5 and columns 2 to 4 and just fits, while from [4][0] it would need row 7.
// 5000000000 does not fit 32 bits, so it counts as a non-integer.
INSTANTIATE_TEST_SUITE_P(Table, LevelValidatorTest,
                         ::
                             testing::Values(BrokenCase{"valid", [](rapidjson::Document&) {}, ""},
                                             BrokenCase{"noBoard", erase("/board"),
                                                        PREFIX "\"board\" must be an array of 1 to "
                                                               "5 board objects"},
                                             BrokenCase{"emptyBoards", set("/board", "[]"),
                                                        PREFIX "\"board\" must be an array of 1 to "
                                                               "5 board objects"},
                                             BrokenCase{"sixBoards", sixBoards,
                                                        PREFIX "\"board\" must be an array of 1 to "
                                                               "5 board objects"},
                                             BrokenCase{"boardNotObject", set("/board/0", "7"),
                                                        PREFIX
                                                        "\"board[0]\" must be a board object"},
                                             BrokenCase{"heightZero", set("/board/0/Height", "0"),
                                                        PREFIX "\"board[0].Height\" must be an "
                                                               "integer from 1 to 9"},
                                             BrokenCase{"heightMissing", erase("/board/0/Height"),
                                                        PREFIX "\"board[0].Height\" must be an "
                                                               "integer from 1 to 9"},
                                             BrokenCase{"widthTen", set("/board/0/Width", "10"),
                                                        PREFIX "\"board[0].Width\" must be an "
                                                               "integer from 1 to 9"},
                                             BrokenCase{"widthString",
                                                        set("/board/0/Width", "\"5\""),
                                                        PREFIX "\"board[0].Width\" must be an "
                                                               "integer from 1 to 9"},
                                             BrokenCase{
                                                 "directionFloat",
                                                 set("/board/0/BoardDirection", "1.5"),
                                                 PREFIX
                                                 "\"board[0].BoardDirection\" must be an integer"},
                                             BrokenCase{"noCells", erase("/board/0/cells"),
                                                        PREFIX "\"board[0].cells\" must be an "
                                                               "array of 9 arrays of 9 integers"},
                                             BrokenCase{"shortRow",
                                                        set("/board/0/cells/8", "[0,0,0]"),
                                                        PREFIX "\"board[0].cells\" must be an "
                                                               "array of 9 arrays of 9 integers"},
                                             BrokenCase{"eightRows", erase("/board/0/candies/8"),
                                                        PREFIX "\"board[0].candies\" must be an "
                                                               "array of 9 arrays of 9 integers"},
                                             BrokenCase{"floatPiece",
                                                        set("/board/0/candies/3/3", "1.5"),
                                                        PREFIX "\"board[0].candies\" must be an "
                                                               "array of 9 arrays of 9 integers"},
                                             BrokenCase{"hugePiece",
                                                        set("/board/0/candies/3/3", "5000000000"),
                                                        PREFIX "\"board[0].candies\" must be an "
                                                               "array of 9 arrays of 9 integers"},
                                             BrokenCase{"unitsDigit",
                                                        set("/board/0/cells/2/1", "7"),
                                                        PREFIX "\"board[0].cells[2][1]\" must have "
                                                               "a units digit from 0 to 5 "
                                                               "(found 7)"},
                                             BrokenCase{"negativeCell",
                                                        set("/board/0/cells/2/1", "-5"),
                                                        PREFIX "\"board[0].cells[2][1]\" must be a "
                                                               "cell code of 0 or more (found -5)"},
                                             BrokenCase{"conveyor",
                                                        set("/board/0/cells/1/1", "13000"),
                                                        PREFIX "\"board[0].cells[1][1]\" must have "
                                                               "a conveyor (digits 4-5) from 0 to "
                                                               "12 (found 13000)"},
                                             BrokenCase{"way", set("/board/0/cells/1/1", "700000"),
                                                        PREFIX "\"board[0].cells[1][1]\" must have "
                                                               "a way (digit 6) from 0 to 6 "
                                                               "(found 700000)"},
                                             BrokenCase{"outsideUsedArea",
                                                        set("/board/0/cells/8/8", "9"), ""},
                                             BrokenCase{
                                                 "piece151", set("/board/0/candies/0/4", "151"),
                                                 PREFIX "\"board[0].candies[0][4]\" must name a "
                                                        "piece from 0 to 143, or 150, "
                                                        "in its last three digits (found 151)"},
                                             BrokenCase{"piece150",
                                                        set("/board/0/candies/0/4", "150"), ""},
                                             BrokenCase{
                                                 "cannonOrientation",
                                                 set("/board/0/candies/1/1", "40000071"),
                                                 PREFIX
                                                 "\"board[0].candies[1][1]\" must give a cannon an "
                                                 "orientation "
                                                 "(digits 8 and up) from 0 to 3 (found 40000071)"},
                                             BrokenCase{"largeInLastRow",
                                                        set("/board/0/candies/5/0", "131"),
                                                        PREFIX "\"board[0].candies[5][0]\" must "
                                                               "not anchor a 2 x 2 piece in the "
                                                               "last row or column (found 131)"},
                                             BrokenCase{"largeInLastCol",
                                                        set("/board/0/candies/2/4", "111"),
                                                        PREFIX "\"board[0].candies[2][4]\" must "
                                                               "not anchor a 2 x 2 piece in the "
                                                               "last row or column (found 111)"},
                                             BrokenCase{"largeInside",
                                                        set("/board/0/candies/4/3", "132"), ""},
                                             BrokenCase{"markTooLow",
                                                        set("/board/0/cells/4/0", "7000000"),
                                                        PREFIX "\"board[0].cells[4][0]\" must "
                                                               "place its mark (3 x 4) inside the "
                                                               "board"},
                                             BrokenCase{"markFits",
                                                        set("/board/0/cells/2/2", "7000000"), ""},
                                             BrokenCase{"markInHoleIgnored",
                                                        set("/board/0/cells/5/4", "8000002"), ""},
                                             BrokenCase{
                                                 "noScores", erase("/scores"),
                                                 PREFIX
                                                 "\"scores\" must be an array of 3 integers"},
                                             BrokenCase{
                                                 "twoScores", set("/scores", "[1, 2]"),
                                                 PREFIX
                                                 "\"scores\" must be an array of 3 integers"},
                                             BrokenCase{
                                                 "scoreString", set("/scores/1", "\"2000\""),
                                                 PREFIX
                                                 "\"scores\" must be an array of 3 integers"},
                                             BrokenCase{"noTargets", erase("/targets"),
                                                        PREFIX "\"targets\" must be an array of 2 "
                                                               "target objects"},
                                             BrokenCase{
                                                 "oneTarget",
                                                 set("/targets", R"([{"target": 3, "count": 5}])"),
                                                 PREFIX "\"targets\" must be an array of 2 target "
                                                        "objects"},
                                             BrokenCase{"targetsObject",
                                                        set("/targets", R"({"target": 3})"),
                                                        PREFIX "\"targets\" must be an array of 2 "
                                                               "target objects"},
                                             BrokenCase{"targetNotObject", set("/targets/1", "3"),
                                                        PREFIX
                                                        "\"targets[1]\" must be a target object"},
                                             BrokenCase{
                                                 "countString", set("/targets/0/count", "\"20\""),
                                                 PREFIX "\"targets[0].count\" must be an integer"},
                                             BrokenCase{"targetId", set("/targets/0/target", "200"),
                                                        PREFIX "\"targets[0].target\" must be a "
                                                               "piece or target id from 1 to 147 "
                                                               "(found 200)"},
                                             BrokenCase{"ignoredTargetId",
                                                        set("/targets/1/target", "999"), ""},
                                             BrokenCase{"noSourceRows", erase("/sourceRows"),
                                                        PREFIX "\"sourceRows\" must be a string"},
                                             BrokenCase{"sourceRowsNumber",
                                                        set("/sourceRows", "123"),
                                                        PREFIX "\"sourceRows\" must be a string"},
                                             BrokenCase{
                                                 "noProb", erase("/prob_color"),
                                                 PREFIX
                                                 "\"prob_color\" must be an array of 6 integers"},
                                             BrokenCase{
                                                 "fiveProb", set("/prob_color", "[1,1,1,1,1]"),
                                                 PREFIX
                                                 "\"prob_color\" must be an array of 6 integers"},
                                             BrokenCase{
                                                 "sevenProb", set("/prob_color", "[1,1,1,1,1,1,1]"),
                                                 PREFIX
                                                 "\"prob_color\" must be an array of 6 integers"},
                                             BrokenCase{
                                                 "probText", set("/prob_color/5", "\"x\""),
                                                 PREFIX
                                                 "\"prob_color\" must be an array of 6 integers"},
                                             BrokenCase{
                                                 "negativeWeight", set("/prob_color/2", "-1"),
                                                 PREFIX "\"prob_color\" must hold weights of 0 or "
                                                        "more (found -1)"},
                                             BrokenCase{
                                                 "overflowingWeights",
                                                 set("/prob_color",
                                                     "[2000000000,2000000000,1,1,1,1]"),
                                                 PREFIX "\"prob_color\" must add up to at most "
                                                        "2147483647 (found 4000000004)"},
                                             BrokenCase{"noDrawableColour",
                                                        [](rapidjson::Document& d) {
                                                            // A colour can be drawn if its mask bit is set and
                                                            // its weight is positive. Mask 31 allows colours 1
                                                            // to 5, whose weights are made 0 here, and the one
                                                            // positive weight belongs to colour 6, which the
                                                            // mask excludes. That leaves 0 colours. In the next
                                                            // row mask 3 allows colours 1 and 2, which gives the
                                                            // 2 in its message.
                                                            setJson(d, "/color", "31");
                                                            // This needs a lambda because set() changes one
                                                            // place and the case depends on mask and weights
                                                            // together. The weights are in range and their sum
                                                            // is small, so the other weight rules stay quiet.
                                                            setJson(d, "/prob_color",
                                                                    "[0,0,0,0,0,5]");
                                                        },
                                                        PREFIX "\"color\" must allow at least 3 "
                                                               "colours with a positive "
                                                               "\"prob_color\" weight (found 0)"},
                                             BrokenCase{"twoColours", set("/color", "3"),
                                                        PREFIX "\"color\" must allow at least 3 "
                                                               "colours with a positive "
                                                               "\"prob_color\" weight (found 2)"},
                                             BrokenCase{"colourString", set("/color", "\"31\""),
                                                        PREFIX "\"color\" must be an integer"},
                                             BrokenCase{"movesString", set("/movecount", "\"20\""),
                                                        PREFIX "\"movecount\" must be an integer"},
                                             BrokenCase{"movesMissing", erase("/movecount"), ""},
                                             BrokenCase{
                                                 "candySource", set("/mLevelCandySource", "5"),
                                                 PREFIX "\"mLevelCandySource\" must be 0 or 61"},
                                             BrokenCase{"pawSource",
                                                        set("/mLevelCandySource", "61"), ""},
                                             BrokenCase{
                                                 "notAnObject",
                                                 [](rapidjson::Document& d) { d.SetArray(); },
                                                 PREFIX "the level must be a JSON object"}),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             // GoogleTest builds the test name from this, so case names must be
                             // unique and made of letters and digits; a space or a dash would be
                             // rejected.
                             return info.param.name;
                         });

// Validation goes on after the first fault and lists what it finds in its own order: board, then
// scores, then weights. The edits are made in a different order, with the scores first, to show
// that the order of the messages does not follow them.
TEST(LevelValidatorTest, ReportsEveryProblemOfALevel) {
    rapidjson::Document json = validLevelJson();
    eraseJson(json, "/scores");
    setJson(json, "/board/0/Height", "12");
    // The cells are well formed, so a height of 12 must yield its own message and nothing about
    // the grid.
    setJson(json, "/board/0/cells", kGrid9x9);
    // The wrong length is reported alone; neither the sum nor the number of drawable colours is
    // judged on such an array.
    setJson(json, "/prob_color", "[1]");
    LevelProblems problems("extra.json");
    EXPECT_FALSE(levelvalidator::validateLevel(json, 3, problems));
    EXPECT_EQ(problems.joined(),
              "extra.json: level 3: \"board[0].Height\" must be an integer from 1 to 9\n"
              "extra.json: level 3: \"scores\" must be an array of 3 integers\n"
              "extra.json: level 3: \"prob_color\" must be an array of 6 integers");
}

// The offset counts bytes from 0. In this text the comma after the 2 is at 16, and the bracket at
// 17 is where a value was expected.
TEST(LevelValidatorTest, ParseErrorsGiveReasonAndOffset) {
    rapidjson::Document document;
    LevelProblems problems("levels.json");
    EXPECT_FALSE(levelvalidator::parse("{\"levels\": [1, 2,]}", document, problems));
    // at() throws on an empty list, so a missing message fails the test instead of reading out of
    // bounds.
    EXPECT_EQ(problems.messages().at(0),
              "levels.json: not valid JSON: Invalid value. (at offset 17)");
}

// One row for the level kinds file: its JSON text, the number of levels it must match and the
// joined messages, empty if it is valid. A level count of -1 means that the number is not
// compared.
struct TypesCase {
    const char* json;
    int levels;
    const char* message;
};

// The values 5 and -1 lie just outside the range 0 to 4, and "1" shows that a numeric string is
// not converted. The message says level 2 for index 1, since levels count from 1. The same
// two-entry list fails against 3 levels but passes with -1. A root that is not an array gets the
// shape message alone.
TEST(LevelValidatorTest, LevelTypesFile) {
    const TypesCase cases[] = {
        {"[0, 1, 4]", 3, ""},
        {"[0, 1]", 3, "levelsType.json: must hold one level kind per level: 3 expected, 2 found"},
        {"[0, 5, 1]", 3, "levelsType.json: level 2: the level kind must be an integer from 0 to 4"},
        {"[0, -1, 1]", 3,
         "levelsType.json: level 2: the level kind must be an integer from 0 to 4"},
        {"[0, \"1\", 1]", 3,
         "levelsType.json: level 2: the level kind must be an integer from 0 to 4"},
        {"{\"types\": []}", 0, "levelsType.json: the file must hold one JSON array of level kinds"},
        {"[0, 1]", -1, ""},
    };
    for (const TypesCase& c : cases) {
        rapidjson::Document types;
        types.Parse(c.json);
        LevelProblems problems("levelsType.json");
        // The return value is not needed: the joined text is empty without problems and otherwise
        // holds all of them, so one comparison covers both outcomes.
        levelvalidator::validateLevelTypes(types, c.levels, problems);
        EXPECT_EQ(problems.joined(), c.message) << c.json;
    }
}

// An empty "levels" array is a valid shape. A misspelt key and a value of the wrong type share one
// message, while a root that is not an object has its own. What the levels contain is left to
// validateLevel().
TEST(LevelValidatorTest, CatalogueShape) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"levels": []})", ""},
        {R"({"levels": {}})", "levels.json: \"levels\" must be an array of level objects"},
        {R"({"level": []})", "levels.json: \"levels\" must be an array of level objects"},
        {"[1]", "levels.json: the file must hold one JSON object with a \"levels\" array"},
    };
    for (const auto& [json, message] : cases) {
        rapidjson::Document root;
        root.Parse(json);
        LevelProblems problems("levels.json");
        levelvalidator::validateCatalogue(root, problems);
        EXPECT_EQ(problems.joined(), message) << json;
    }
}

}  // namespace

// The kind the start dialog names must be the task the targets set.
TEST(LevelKindTest, AKindFitsOnlyTheTargetsItNames) {
    struct Case {
        std::int32_t kind;
        std::vector<std::int32_t> ids;
        bool fits;
    };
    // Each special id belongs to one kind: 144 to 1, 146 to 2, 147 to 3 and 108 to 4. A mixed list
    // passes if one target matches, as kind 3 does with 147 and 146. Kind 0 is stricter: 107
    // beside the colour 2 already rules it out. With no targets at all kind 0 fits and kind 2 does
    // not.
    const Case cases[] = {
        {0, {1, 2}, true},    {0, {146}, false},     {2, {146}, true}, {1, {144}, true},
        {1, {3}, false},      {3, {147, 146}, true}, {4, {108}, true}, {4, {144}, false},
        {0, {107, 2}, false}, {2, {}, false},        {0, {}, true},
    };
    for (const Case& c : cases) {
        // The data pointer of an empty vector may be null, so with a count of 0 the ids must not
        // be read.
        EXPECT_EQ(levelKindFitsTargets(c.kind, c.ids.data(), static_cast<int>(c.ids.size())),
                  c.fits)
            << "kind " << c.kind << ", " << c.ids.size() << " targets";
    }
}
