// Points, labels, anchors and conversions of explosion groups.
#include "TurnTestSupport.h"

namespace {

using turntest::TurnTest;
using Reason = ExplosionReason;

using ExplosionScoring = TurnTest;

// The label counts 10 x (size of the previous group) + 50 per member; the score only
// 10 per member.
TEST_F(ExplosionScoring, LabelAndScoreOfConsecutiveGroupsDiffer) {
    buildStill(R"(
        r  r  r  y
        g  b  g  b
        b  y  b  y
    )");
    const std::int32_t before = score();
    queueGroup({{0, 0}, {0, 1}, {0, 2}}, Reason::ByDefault);
    EXPECT_TRUE(board()->explodeCandies());
    EXPECT_EQ(labels(), std::vector<std::string>{"150"});
    EXPECT_EQ(score() - before, 30);
    EXPECT_EQ(board()->lastGroupSize, 3);
    EXPECT_EQ(board()->praiseScore, 30);

    queueGroup({{2, 0}, {2, 1}, {2, 2}, {2, 3}}, Reason::ByDefault);
    board()->explodeCandies();
    EXPECT_EQ(labels(), (std::vector<std::string>{"150", "320"}));
    EXPECT_EQ(score() - before, 70);
    EXPECT_TRUE(board()->explosionGroups.empty());
}

TEST_F(ExplosionScoring, SpecialGroupsCountFiftyPerMember) {
    buildStill(R"(
        r  g  r  y
        g  b  g  b
    )");
    board()->lastGroupSize = 7;
    queueGroup({{0, 0}, {1, 1}}, Reason::BySpecial);
    board()->explodeCandies();
    // Each member also scores its own 50 for the special hit.
    std::vector<std::string> texts = labels();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "100");
    EXPECT_EQ(kind(0, 0), 0);
    EXPECT_EQ(board()->lastGroupSize, 2);
}

TEST_F(ExplosionScoring, FourInARowConvertsTheAnchorToALine) {
    buildStill(R"(
        g  b  g  b
        r  r  r  r
        b  g  b  g
    )");
    const std::int32_t before = score();
    queueGroup({{1, 1}, {1, 0}, {1, 2}, {1, 3}}, Reason::ByMatch, ConvertTo::ToHLine, true);
    board()->explodeCandies();
    EXPECT_EQ(labels(), std::vector<std::string>{"300"});
    EXPECT_EQ(score() - before, 40);
    EXPECT_EQ(kind(1, 1), 11);
    // The others are pulled to the anchor and explode on arrival.
    for (const std::int32_t col : {0, 2, 3}) {
        ASSERT_NE(piece(1, col), nullptr);
        EXPECT_EQ(piece(1, col)->state, CandyState::Converting);
    }
    advance(0.2f);
    for (const std::int32_t col : {0, 2, 3}) {
        EXPECT_EQ(kind(1, col), 0) << "column " << col;
    }
}

TEST_F(ExplosionScoring, ConversionBonusByKind) {
    struct Case {
        ConvertTo to;
        std::int32_t label;
        std::int32_t special;
    };
    // Three reds: 3 x 50 plus the bonus of the conversion.
    for (const Case& c : {Case{ConvertTo::ToFly, 250, 51}, Case{ConvertTo::ToVLine, 250, 21},
                          Case{ConvertTo::ToLBomb, 300, 41}, Case{ConvertTo::ToTBomb, 300, 31},
                          Case{ConvertTo::ToRubic, 350, 91}, Case{ConvertTo::ToNone, 150, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.to));
        buildStill(R"(
            g  b  g
            r  r  r
            b  g  b
        )");
        queueGroup({{1, 0}, {1, 1}, {1, 2}}, Reason::ByMatch, c.to, true);
        board()->explodeCandies();
        EXPECT_EQ(labels(), std::vector<std::string>{std::to_string(c.label)});
        advance(0.2f);
        EXPECT_EQ(kind(1, 0), c.special);
        advance(3.0f);
    }
}

// With no candy fit to be the anchor the group converts nothing: each member's cell takes
// a plain explosion, which here only breaks the chains.
TEST_F(ExplosionScoring, AllBlockedGroupConvertsNothing) {
    buildStill(R"(
        g   b   g
        r&  r&  r&
        b   g   b
    )");
    queueGroup({{1, 0}, {1, 1}, {1, 2}}, Reason::ByMatch, ConvertTo::ToHLine);
    board()->explodeCandies();
    // Each chain broken by its special hit shows its own 50 first.
    ASSERT_FALSE(labels().empty());
    EXPECT_EQ(labels().back(), "150");
    for (const std::int32_t col : {0, 1, 2}) {
        EXPECT_FALSE(cell(1, col)->hasWire);
        EXPECT_EQ(kind(1, col), 1);
        EXPECT_EQ(piece(1, col)->state, CandyState::Idle);
    }
}

// Without the anchor flag a qualifying first member is the anchor; otherwise one is drawn
// among the qualifying members.
TEST_F(ExplosionScoring, RandomAnchorIsAlwaysAFreeCandy) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        boardtest::LevelSettings settings;
        settings.seed = seed;
        buildStill(R"(
            g   b   g   y
            r&  r   r&  r
            b   g   b   g
        )",
                   settings);
        queueGroup({{1, 0}, {1, 1}, {1, 2}, {1, 3}}, Reason::ByMatch, ConvertTo::ToHLine);
        board()->explodeCandies();
        const bool left = kind(1, 1) == 11;
        const bool right = kind(1, 3) == 11;
        EXPECT_NE(left, right) << "seed " << seed;
        EXPECT_EQ(kind(1, 0), 1);
        EXPECT_EQ(kind(1, 2), 1);
        advance(3.0f);
    }
}

// An anchored pair of swapped specials goes to the combination handler: no points, no
// label, and the pair is used up.
TEST_F(ExplosionScoring, AnchoredPairIsHandedToTheCombination) {
    buildStill(R"(
        rH  bV  g
        g   b   r
    )");
    const std::int32_t before = score();
    queueGroup({{0, 0}, {0, 1}}, Reason::ByMatch, ConvertTo::ToNone, true);
    EXPECT_TRUE(board()->explodeCandies());
    EXPECT_TRUE(labels().empty());
    EXPECT_EQ(score(), before);
    EXPECT_TRUE(board()->explosionGroups.empty());
}

TEST_F(ExplosionScoring, QueueSkipsWaitingGroupsAndSeesGroupsAddedMeanwhile) {
    buildStill(R"(
        r  g  b
        g  b  r
    )");
    CandyList* waiting = queueGroup({{0, 0}}, Reason::ByDefault);
    waiting->delay = 1.0f;
    queueGroup({{0, 1}}, Reason::ByDefault);
    EXPECT_TRUE(board()->explodeCandies());
    ASSERT_EQ(board()->explosionGroups.count(), 1);
    EXPECT_EQ(board()->explosionGroups[0], waiting);
    EXPECT_EQ(kind(0, 0), 1);
    EXPECT_EQ(kind(0, 1), 0);
    waiting->delay = 0;
    EXPECT_TRUE(board()->explodeCandies());
    EXPECT_EQ(kind(0, 0), 0);
    EXPECT_FALSE(board()->explodeCandies());
}

TEST_F(ExplosionScoring, GroupOfVanishedMembersIsDropped) {
    buildStill(R"(
        r  g  b
    )");
    auto* group = new CandyList();
    group->candies.add(nullptr);
    board()->explosionGroups.add(group);
    board()->lastGroupSize = 4;
    EXPECT_TRUE(board()->explodeCandies());
    EXPECT_TRUE(labels().empty());
    EXPECT_EQ(board()->lastGroupSize, 4);
}

}  // namespace
