// Drop items brought down into a drop exit are collected: the level's drop target drops
// at once and the bar ticks it off when the flying copy arrives.

#include <gtest/gtest.h>

#include "game/candies/CandySprite.h"
#include "targetbar/BarFixture.h"

namespace bartest {
namespace {

// The reds of row 1 explode after the swap; the drop item above falls into the exit.
constexpr const char* kDropGrid = R"(
    D   g  b  p
    Er  y  r  g
    p   r  b  o
)";

TEST(DropItems, ItemLandingInAnExitIsCollected) {
    BarFixture f;
    ASSERT_TRUE(f.build(kDropGrid, settingsWith({{106, 2}}))) << f.error();
    ASSERT_TRUE(f.board.drag(2, 1, Direction::Up));
    ASSERT_TRUE(f.board.runUntilRest());
    EXPECT_EQ(f.board.kind(1, 0), 0) << "the item left the board";
    EXPECT_EQ(f.level()->targetsLeft[0].count, 1);
    f.board.advance(1.5f);
    EXPECT_EQ(f.bar->getShownRemaining(0), 1);
    EXPECT_FALSE(f.level()->isSuccess());
}

TEST(DropItems, LastItemWinsTheLevel) {
    BarFixture f;
    ASSERT_TRUE(f.build(kDropGrid, settingsWith({{106, 1}}))) << f.error();
    ASSERT_TRUE(f.board.drag(2, 1, Direction::Up));
    f.board.advance(3.0f);
    EXPECT_TRUE(f.level()->isSuccess());
    EXPECT_TRUE(f.bar->getTargetNode(0)->getTick()->isVisible());
}

TEST(DropItems, BlastsAndShotsLeaveAnItemInPlace) {
    BarFixture f;
    ASSERT_TRUE(f.build(kDropGrid, settingsWith({{106, 1}}))) << f.error();
    CandySprite* item = f.board.piece(0, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->explodeSelf(ExplosionReason::BySpecial, CandyAndTargetID::None));
    EXPECT_FALSE(item->explodeSelf(ExplosionReason::ByCannon, CandyAndTargetID::None));
    EXPECT_EQ(f.board.kind(0, 0), 106);
    EXPECT_EQ(f.level()->targetsLeft[0].count, 1);
}

TEST(DropItems, CollectedOnceAndNotBelowZero) {
    BarFixture f;
    ASSERT_TRUE(f.build(kDropGrid, settingsWith({{2, 4}, {106, 1}}))) << f.error();
    CandySprite* item = f.board.piece(0, 0);
    ASSERT_TRUE(item->explodeSelf(ExplosionReason::ByDefault, CandyAndTargetID::None));
    EXPECT_FALSE(item->explodeSelf(ExplosionReason::ByDefault, CandyAndTargetID::None));
    EXPECT_EQ(f.level()->targetsLeft[1].count, 0) << "the drop target, not the first one";
    EXPECT_EQ(f.level()->targetsLeft[0].count, 4);
    f.board.advance(1.5f);
    EXPECT_EQ(f.bar->getShownRemaining(1), 0);
    EXPECT_EQ(f.bar->getShownRemaining(0), 4);
}

}  // namespace
}  // namespace bartest
