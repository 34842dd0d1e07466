/*
 * Covers a level from its JSON form to play: decoding, the kind its targets give, success and end,
 * restart, and the random draws for colours and dropped candies. Most tests edit the valid level
 * object, build a level through build() and then change its public counters to stand in for play.
 * A stub counter takes the place of the board where a draw depends on what lies there. Draw tests
 * seed the shared generator before their first draws, then check either the set of values seen or
 * a frequency within wide limits.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/base/Math.h"
#include "game/board/CandyCounter.h"
#include "game/board/Level.h"
#include "game/board/LevelProblems.h"
#include "tests/board/LevelJson.h"

namespace {

// Gives the same count for whatever id is asked and remembers that id. The field is mutable
// because the query is const. As long as it is still None, no query has been made.
class FixedCounter : public CandyCounter {
public:
    explicit FixedCounter(std::int32_t count) : count_(count) {}
    std::int32_t getCandyCount(CandyAndTargetID id) const override {
        lastAsked = id;
        return count_;
    }
    mutable CandyAndTargetID lastAsked = CandyAndTargetID::None;

private:
    std::int32_t count_;
};

// Reports problems without stopping the test and may then return null, so callers that use the
// level further check it first.
std::unique_ptr<Level> build(const rapidjson::Document& json, int number = 1) {
    LevelProblems problems;
    std::unique_ptr<Level> level = Level::create(number, json, &problems);
    EXPECT_TRUE(problems.empty()) << problems.joined();
    return level;
}

TEST(LevelTest, InitDecodesEveryField) {
    rapidjson::Document json = validLevelJson();
    // Each digit is one source row and other characters are skipped, so this text gives the rows
    // 1, 2 and 3.
    setJson(json, "/sourceRows", R"("1a2-3 ")");
    setJson(json, "/prob_color", "[1,2,3,4,5,6]");
    // The array holds one board, so setting index 1 appends a second. Its 4 and its 150 sit at row
    // 8, column 8, outside the used 3 x 9 area, to show that unused cells are decoded too.
    setJson(json, "/board/1", R"({"Height": 3, "Width": 9, "BoardDirection": 2,
        "cells": [[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],
                  [0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],
                  [0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,4]],
        "candies": [[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],
                  [0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],
                  [0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,150]]})");
    std::unique_ptr<Level> level = build(json, 4);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->levelNumber, 4);
    EXPECT_EQ(level->boardCount, 2);
    EXPECT_EQ(level->height[0], 6);
    EXPECT_EQ(level->width[0], 5);
    EXPECT_EQ(level->height[1], 3);
    EXPECT_EQ(level->boardDirection[1], 2);
    EXPECT_EQ(level->moveCount, 20);
    EXPECT_EQ(level->movesLeft, 20);
    EXPECT_EQ(level->colorMask, 31);
    EXPECT_EQ(level->starScores[2], 3000);
    // Running sums of the weights 1 to 6: 0, 1, 1 + 2 = 3, 3 + 3 = 6 and so on up to 21. The sixth
    // weight is included although mask 31 does not allow colour 6, so the mask is not applied to
    // the bounds.
    const std::int32_t bounds[7] = {0, 1, 3, 6, 10, 15, 21};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(level->colorBounds[c], bounds[c]) << c;
    }
    ASSERT_EQ(level->sourceRows.count(), 3);
    EXPECT_EQ(level->sourceRows[0], 1);
    EXPECT_EQ(level->sourceRows[2], 3);

    // All 81 cells of each board exist, decoded in place; boards beyond the count do not.
    ASSERT_NE(level->cell(0, 2, 0), nullptr);
    EXPECT_TRUE(level->cell(0, 2, 0)->isSource);
    EXPECT_TRUE(level->cell(8, 8, 1)->isDropExit);
    EXPECT_EQ(level->cell(8, 8, 1)->pieceCode, 150);
    EXPECT_EQ(level->cell(8, 8, 1)->row, 8);
    EXPECT_EQ(level->cell(0, 0, 2), nullptr);
    EXPECT_EQ(level->cell(9, 0, 0), nullptr);
    EXPECT_EQ(level->cell(0, 0, -1), nullptr);
}

struct TargetCase {
    const char* targets;
    std::int32_t kind;
    std::int32_t kept;
};

// A target with count 0, or with no count at all, is not kept and does not affect the kind: 145
// with count 0 leaves kind 0. Where 144 and 147 are both present the later one decides, giving 3
// in one order and 1 in the other. A plain colour after 107 leaves kind 4 in place.
TEST(LevelTest, TargetsKeptAndTheKindTheyGive) {
    const TargetCase cases[] = {
        {R"([{"target": 3, "count": 20}, {"target": 0, "count": 0}])", 0, 1},
        {R"([{"target": 144, "count": 10}, {"target": 147, "count": 2}])", 3, 2},
        {R"([{"target": 147, "count": 2}, {"target": 144, "count": 10}])", 1, 2},
        {R"([{"target": 107, "count": 5}, {"target": 2, "count": 9}])", 4, 2},
        {R"([{"target": 145, "count": 1}, {"target": 3, "count": 4}])", 2, 2},
        {R"([{"target": 3, "count": 4}, {"target": 145, "count": 0}])", 0, 1},
        {R"([{"target": 3, "count": 0}, {"target": 146, "count": 2}])", 0, 1},
        {R"([{"count": 0}, {}])", 0, 0},
    };
    for (const TargetCase& c : cases) {
        rapidjson::Document json = validLevelJson();
        setJson(json, "/targets", c.targets);
        std::unique_ptr<Level> level = build(json);
        ASSERT_TRUE(level) << c.targets;
        EXPECT_EQ(level->kind, c.kind) << c.targets;
        EXPECT_EQ(level->targetCount, c.kept) << c.targets;
    }
}

TEST(LevelTest, SuccessEndAndReset) {
    rapidjson::Document json = validLevelJson();
    std::unique_ptr<Level> level = build(json);
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->isSuccess());
    EXPECT_FALSE(level->isEnded());
    EXPECT_EQ(level->score, 0);
    // targetsLeft holds what remains of each target, so one missing item is enough to withhold
    // success.
    level->targetsLeft[0].count = 1;
    EXPECT_FALSE(level->isSuccess());
    level->targetsLeft[0].count = 0;
    EXPECT_TRUE(level->isSuccess());

    // The fields a round changes are all disturbed, so that reset() has something to restore in
    // each of them.
    level->movesLeft = 0;
    level->outOfMoveCount = 2;
    level->forceEnd = true;
    level->score = 1234;
    EXPECT_TRUE(level->isEnded());
    level->reset();
    EXPECT_EQ(level->score, 0) << "a new attempt scores from nothing";
    EXPECT_EQ(level->movesLeft, 20);
    EXPECT_EQ(level->targetsLeft[0].count, 20);
    EXPECT_EQ(level->outOfMoveCount, 0);
    EXPECT_FALSE(level->forceEnd);
    // After the reset there are 20 moves again, so it is the flag alone that ends the level here.
    level->forceEnd = true;
    EXPECT_TRUE(level->isEnded());
    level->forceEnd = false;
    // Twenty items are still missing at this point, so success can come from nothing but the
    // forced win.
    level->forceWin = true;
    EXPECT_TRUE(level->isSuccess());
    level->reset();
    EXPECT_TRUE(level->forceWin);  // only init clears the debug win

    setJson(json, "/targets", R"([{"target": 3, "count": 0}, {"target": 0, "count": 0}])");
    EXPECT_TRUE(build(json)->isSuccess());  // no target: won as soon as the board asks
}

TEST(LevelTest, GeneratedColoursFollowMaskAndWeights) {
    rapidjson::Document json = validLevelJson();
    // Mask 63 allows six colours, but colour 6 has weight 0 and so must not turn up. With 3000
    // draws, missing one of the other five by chance is practically impossible.
    setJson(json, "/color", "63");
    setJson(json, "/prob_color", "[1,1,1,1,1,0]");
    std::unique_ptr<Level> level = build(json);
    ASSERT_TRUE(level);
    Math::seed(5);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        seen.insert(level->generateNewColor());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));

    // Weighted but masked out: colour 1 carries nearly all the weight and is not allowed.
    setJson(json, "/color", "14");
    setJson(json, "/prob_color", "[1000,1,1,1,0,0]");
    level = build(json);
    ASSERT_TRUE(level);
    seen.clear();
    for (int i = 0; i < 300; ++i) {
        seen.insert(level->generateNewColor());
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST(LevelTest, StartFillColourAvoidsBothNeighbours) {
    std::unique_ptr<Level> level = build(validLevelJson());
    ASSERT_TRUE(level);
    Math::seed(9);
    for (int i = 0; i < 500; ++i) {
        // Mask 31 allows colours 1 to 5, and the neighbours rule out 1 and 2, which leaves 3 to 5.
        const int color = level->generateNewColor(1, 2, 0);
        ASSERT_NE(color, 1);
        ASSERT_NE(color, 2);
        ASSERT_GE(color, 3);
        ASSERT_LE(color, 5);
    }
    // A third argument that names a coloured piece fixes the answer: 13 gives 3 and 66 gives 6.
    // Colour 6 is outside mask 31, so a fixed colour passes by the mask as well as the neighbours.
    EXPECT_EQ(level->generateNewColor(1, 2, 13), 3);
    EXPECT_EQ(level->generateNewColor(4, 4, 66), 6);

    Level empty;  // no allowed colour: answers instead of drawing for ever
    EXPECT_EQ(empty.generateNewColor(), 0);
    EXPECT_EQ(empty.generateNewColor(1, 2, 0), 0);
}

// Counts how many of 2000 drops are the given id. The caller seeds the generator; repeated calls
// continue its sequence.
int countDraws(const Level& level, const CandyCounter& board, std::int32_t id) {
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        hits += idValue(level.generateNewDropCandy(board)) == id ? 1 : 0;
    }
    return hits;
}

TEST(LevelTest, DropItemsOnlyWhileNoneIsOnTheBoardAndTargetsRemain) {
    rapidjson::Document json = validLevelJson();
    setJson(json, "/targets", R"([{"target": 107, "count": 3}, {"target": 2, "count": 5}])");
    std::unique_ptr<Level> level = build(json);
    ASSERT_TRUE(level);
    ASSERT_EQ(level->kind, 4);

    Math::seed(21);
    const FixedCounter none(0);
    const int hits = countDraws(*level, none, 107);
    EXPECT_EQ(none.lastAsked, toCandyId(107));
    // 400 hits are expected with a standard deviation of about 18, so a margin of 100 allows for
    // chance but not for a different rate.
    EXPECT_GT(hits, 2000 / 5 - 100);  // one in five draws
    EXPECT_LT(hits, 2000 / 5 + 100);

    // One such item on the board stops new ones. Below, the board is empty again, but no more are
    // needed, which stops them too.
    EXPECT_EQ(countDraws(*level, FixedCounter(1), 107), 0);
    level->targetsLeft[0].count = 0;
    EXPECT_EQ(countDraws(*level, none, 107), 0);
}

TEST(LevelTest, PawSourceGivesAPawInTen) {
    rapidjson::Document json = validLevelJson();
    setJson(json, "/mLevelCandySource", "61");
    std::unique_ptr<Level> level = build(json);
    ASSERT_TRUE(level);
    const FixedCounter board(0);
    Math::seed(17);
    int paws = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::int32_t id = idValue(level->generateNewDropCandy(board));
        // A paw is 60 plus its colour. Mask 31 allows colours 1 to 5, hence 61 to 65 and no 66.
        ASSERT_TRUE((id >= 1 && id <= 5) || (id >= 61 && id <= 65)) << id;
        paws += id > 60 ? 1 : 0;
    }
    // One in ten of 3000 is 300, with a standard deviation of about 16.
    EXPECT_GT(paws, 200);
    EXPECT_LT(paws, 400);
    EXPECT_EQ(board.lastAsked, CandyAndTargetID::None);  // not a drop level: no board query

    setJson(json, "/mLevelCandySource", "0");
    level = build(json);
    for (int i = 0; i < 500; ++i) {
        ASSERT_LE(idValue(level->generateNewDropCandy(board)), 5);
    }
}

TEST(LevelTest, FailedInitLeavesTheLevelAsItWas) {
    std::unique_ptr<Level> level = build(validLevelJson(), 2);
    ASSERT_TRUE(level);
    rapidjson::Document broken = validLevelJson();
    eraseJson(broken, "/board");
    LevelProblems problems;
    // The call passes number 3 and a document with no board. The old number, board count and cells
    // must survive, so init() may not write to the level before it knows the document is valid.
    EXPECT_FALSE(level->init(3, broken, &problems));
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(level->levelNumber, 2);
    EXPECT_EQ(level->boardCount, 1);
    EXPECT_NE(level->cell(0, 0, 0), nullptr);
}

}  // namespace
