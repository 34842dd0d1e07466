// The score shown by the bar and the stars it awards against the level's thresholds.

#include <gtest/gtest.h>

#include "engine/content/Label.h"
#include "targetbar/BarFixture.h"

namespace bartest {
namespace {

// Checks how a score becomes a label text and stars. Most star tests write the level's score
// directly and then call updateScore(), which is when the bar compares it with the thresholds and
// creates the effects. The last two tests start from a bar that was not given the level, to
// separate the score the bar holds itself from the one it keeps in the level.
constexpr const char* kGrid = "r y b\ng p o\nb o y\n";

// Sets the thresholds only; moves and targets keep the defaults of LevelSettings.
LevelSettings thresholds(std::int32_t one, std::int32_t two, std::int32_t three) {
    LevelSettings settings;
    settings.scores = {one, two, three};
    return settings;
}

TEST(Stars, OneEventCanAwardEveryStarInOrder) {
    BarFixture f;
    ASSERT_TRUE(f.build(kGrid, thresholds(1000, 2000, 3000))) << f.error();
    // Writing the field awards nothing by itself; the stars are worked out in updateScore().
    f.level()->score = 900;
    f.bar->updateScore();
    EXPECT_EQ(f.bar->stars, 0);
    EXPECT_EQ(f.bar->getStarEffect(0), nullptr);

    f.level()->score = 3100;
    // One call passes all three thresholds, since 3100 is above 3000, and each star still gets an
    // effect of its own.
    f.bar->updateScore();
    EXPECT_EQ(f.bar->stars, 3);
    EXPECT_EQ(f.level()->stars, 3);
    for (int s = 0; s < 3; ++s) {
        engine::Node* effect = f.bar->getStarEffect(s);
        ASSERT_NE(effect, nullptr) << "star " << s;
        // Each effect plays inside its own undone star, centred in it.
        EXPECT_EQ(effect->getParent(), f.bar->getUndoneStar(s));
        const engine::Size size = f.bar->getUndoneStar(s)->getContentSize();
        EXPECT_FLOAT_EQ(effect->getPositionX(), size.width / 2);
        EXPECT_FLOAT_EQ(effect->getPositionY(), size.height / 2);
        EXPECT_FALSE(f.bar->getDoneStar(s)->isVisible());
    }
    EXPECT_EQ(f.bar->getScoreLabel()->getString(), "3100");
}

TEST(Stars, ThresholdTable) {
    struct Case {
        std::int32_t score;
        std::int32_t stars;
    };
    // The values sit on both sides of each threshold, which is inclusive: 999 gives no star, 1000
    // gives one.
    const Case cases[] = {{0, 0},    {999, 0},  {1000, 1}, {1999, 1},
                          {2000, 2}, {2999, 2}, {3000, 3}, {99999, 3}};
    for (const Case& c : cases) {
        // A fresh bar for each score, because stars already earned would carry over into the next
        // case.
        BarFixture f;
        ASSERT_TRUE(f.build(kGrid, thresholds(1000, 2000, 3000))) << f.error();
        f.level()->score = c.score;
        f.bar->updateScore();
        EXPECT_EQ(f.bar->stars, c.stars) << "score " << c.score;
        EXPECT_EQ(f.level()->stars, c.stars) << "score " << c.score;
    }
}

TEST(Stars, NeverTakenBackAndNotAwardedTwice) {
    BarFixture f;
    ASSERT_TRUE(f.build(kGrid, thresholds(1000, 2000, 3000))) << f.error();
    f.level()->score = 2000;
    f.bar->updateScore();
    engine::Node* first = f.bar->getStarEffect(0);
    f.level()->score = 10;  // nothing lowers the score in play; the stars stay anyway
    f.bar->updateScore();
    EXPECT_EQ(f.bar->stars, 2);
    // Still short of 3000, so this update has no new star to give and must leave the first two
    // alone.
    f.level()->score = 2500;
    f.bar->updateScore();
    EXPECT_EQ(f.bar->getStarEffect(0), first) << "a star earned once plays its effect once";
    // A second effect for the same star would show up here as a second child.
    EXPECT_EQ(f.bar->getUndoneStar(0)->getChildrenCount(), 1u);
    EXPECT_EQ(f.bar->getStarEffect(2), nullptr);
}

TEST(Stars, ThresholdOfZeroIsEarnedWhenTheBarIsBuilt) {
    BarFixture f;
    // No updateScore() call follows: building alone awards the two stars, as a score of 0 reaches
    // both zero thresholds but not 500.
    ASSERT_TRUE(f.build(kGrid, thresholds(0, 0, 500))) << f.error();
    EXPECT_EQ(f.bar->stars, 2);
    EXPECT_EQ(f.bar->getScoreLabel()->getString(), "0");
}

TEST(Stars, StarEffectPlaysItsTimelineAndStaysWithTheBar) {
    BarFixture f;
    ASSERT_TRUE(f.build(kGrid, thresholds(10, 20, 30))) << f.error();
    f.level()->score = 10;
    f.bar->updateScore();
    engine::Node* effect = f.bar->getStarEffect(0);
    ASSERT_NE(effect, nullptr);
    // The timeline runs as an action on the effect node, so a running action means that it is
    // playing.
    EXPECT_GT(effect->getNumberOfRunningActions(), 0u);
    EXPECT_NE(effect->findChildByName("star"), nullptr);
    f.board.advance(2.0f);
    // Played once: it ends on the earned star and is still there.
    EXPECT_EQ(f.bar->getStarEffect(0), effect);
    EXPECT_TRUE(effect->findChildByName("star")->isVisible());
}

TEST(Score, MatchesOnTheBoardAddToTheBarAndItsLabel) {
    BarFixture f;
    ASSERT_TRUE(f.build("y r r\nr g b\nb o y\n")) << f.error();
    // The red below the yellow moves up, and row 0 becomes r r r.
    ASSERT_TRUE(f.board.drag(1, 0, Direction::Up));
    ASSERT_TRUE(f.board.runUntilRest());
    // A three of a turn's first group adds 10 per member; refills may add more.
    EXPECT_GE(f.level()->score, 30);
    EXPECT_EQ(f.bar->getScoreLabel()->getString(), std::to_string(f.level()->score));
    EXPECT_EQ(f.bar->getShownScore(), f.level()->score);
}

TEST(Score, BarWithoutLevelKeepsOnlyTheScore) {
    // The plain board fixture is used because it leaves the bar without a level, whereas
    // BarFixture connects the two.
    BoardFixture f;
    ASSERT_TRUE(f.build(kGrid)) << f.lastError();
    TargetBar* bar = f.targetBar();
    bar->setScore(5000);
    bar->updateScore();
    EXPECT_EQ(bar->getShownScore(), 5000);
    EXPECT_EQ(bar->getScore(), 5000);
    EXPECT_EQ(f.level()->score, 0) << "the board's level is not the bar's";
    EXPECT_EQ(bar->stars, 0);
    // Without a level these calls have nothing to lower; 20 moves and a target of 50 are the
    // values the level was built with.
    bar->notifyDecreaseMove();
    bar->notifyUseTarget(0);
    EXPECT_EQ(f.level()->movesLeft, 20);
    EXPECT_EQ(f.level()->targetsLeft[0].count, 50);
}

TEST(Score, PointsCountedBeforeTheBarHadItsLevelCarryOnInTheLevel) {
    BoardFixture f;
    ASSERT_TRUE(f.build(kGrid, thresholds(100, 200, 300))) << f.lastError();
    TargetBar* bar = f.targetBar();
    // Starts the bar's own score from a known zero before points are added.
    bar->setScore(0);
    bar->addScore(70);
    EXPECT_EQ(f.level()->score, 0);
    // Connecting the level hands over the 70 points held so far. From here on addScore() raises
    // the level's score, and 70 + 30 reaches the first threshold of 100.
    ASSERT_TRUE(bar->initWithLevel(f.level()));
    EXPECT_EQ(f.level()->score, 70);
    EXPECT_EQ(bar->getScoreLabel()->getString(), "70");
    bar->addScore(30);
    EXPECT_EQ(f.level()->score, 100);
    EXPECT_EQ(bar->getScore(), 100);
    EXPECT_EQ(bar->getShownScore(), 100);
    EXPECT_EQ(bar->stars, 1) << "the stars come from the level's score";
    EXPECT_EQ(f.level()->stars, 1);
}

}  // namespace
}  // namespace bartest
