// Targets on the bar: the widgets, the counts they show, and the counts of the level,
// through the bar's notifications and through real matches on the board.

#include <gtest/gtest.h>

#include "engine/content/Label.h"
#include "engine/content/Sprite.h"
#include "game/base/GameState.h"
#include "targetbar/BarFixture.h"

namespace bartest {
namespace {

// Follows a target from its widget to the level's result. The bar's shown count and the level's
// count are separate: on the board the level is lowered at once and the bar later, when a flying
// copy arrives, while a direct notifyUseTarget() lowers the bar alone. Door tests put a fake gate
// behind the bar, colour tests play real matches, and the gold strip tests set the bar up step by
// step. Tests that compare both counts after a match must therefore first give the copies time to
// land.
constexpr const char* kGrid = "r y b\ng p o\nb o y\n";

TEST(TargetWidgets, LayoutPlacesTheTargetsAroundThePlaceholder) {
    BarFixture f;
    ASSERT_TRUE(f.build(kGrid, settingsWith({{1, 12}, {3, 7}}))) << f.error();
    ASSERT_EQ(f.bar->getTargetCount(), 2);
    TargetNode* first = f.bar->getTargetNode(0);
    TargetNode* second = f.bar->getTargetNode(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Together with the centre of 369 checked below, the spacing of 100 puts the two targets at x
    // 319 and 419.
    EXPECT_FLOAT_EQ(second->getPositionX() - first->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(first->getPositionY(), second->getPositionY());
    // The placeholder is gone; the targets are centred where it stood.
    EXPECT_EQ(f.bar->findChildByName("FileNode_1"), nullptr);
    EXPECT_FLOAT_EQ((first->getPositionX() + second->getPositionX()) / 2, 369.0f);
    EXPECT_EQ(first->getCountLabel()->getString(), "12");
    EXPECT_EQ(second->getCountLabel()->getString(), "7");
    EXPECT_EQ(f.bar->getShownRemaining(0), 12);
    EXPECT_EQ(f.bar->getMoveLabel()->getString(), "20");
    EXPECT_FALSE(f.bar->getGoldStrip(0)->isVisible());
    EXPECT_FALSE(f.bar->getGoldStrip(1)->isVisible());
}

TEST(TargetWidgets, OneTargetSitsOnThePlaceholder) {
    BarFixture f;
    ASSERT_TRUE(f.build(kGrid, settingsWith({{2, 5}}))) << f.error();
    // With a single target there is no spacing to share out, so it takes the centre itself.
    EXPECT_FLOAT_EQ(f.bar->getTargetNode(0)->getPositionX(), 369.0f);
    EXPECT_EQ(f.bar->getTargetNode(1), nullptr);
}

TEST(TargetWidgets, LooksByTargetId) {
    // One look per row. labelShown says whether this kind of target shows a number at all; the
    // count then decides between the number and the tick.
    struct Case {
        std::int32_t id;
        std::int32_t count;
        const char* frame;
        float scale;
        bool labelShown;
    };
    // Id 146 appears twice because its frame depends on the count: building_part.png while one is
    // left, building_part1.png at zero. It shows no number in either state.
    const Case cases[] = {
        {106, 3, "image/plist/effect/dropitem1.png", 2.0f, true},
        {109, 3, "image/plist/effect/dropitem4.png", 2.0f, true},
        {144, 9, "image/plist/figures/gold_group.png", 1.0f, true},
        {145, 2, "image/plist/figures/box_group.png", 1.0f, true},
        {146, 1, "image/plist/figures/building_part.png", 1.0f, false},
        {146, 0, "image/plist/figures/building_part1.png", 1.0f, false},
        {147, 4, "image/plist/figures/bonus2_h.png", 2.0f, true},
        {1, 12, "image/plist/figures/fig4.png", 1.0f, true},
        {6, 12, "image/plist/figures/fig9.png", 1.0f, true},
    };
    BarFixture f;
    ASSERT_TRUE(f.build(kGrid)) << f.error();
    for (const Case& c : cases) {
        // The nodes are made on their own and not through the bar, so the look comes from the id
        // and the count alone.
        TargetNode* node = TargetNode::create(toCandyId(c.id), c.count);
        ASSERT_NE(node->getTargetCandy(), nullptr);
        EXPECT_EQ(node->getTargetCandy()->getSpriteFrameName(), c.frame) << c.id;
        EXPECT_FLOAT_EQ(node->getTargetCandy()->getScale(), c.scale) << c.id;
        // Both conditions are needed: 146 with a count of 1 has neither a number nor a tick, while
        // 1 with a count of 12 has the number.
        EXPECT_EQ(node->getCountLabel()->isVisible(), c.labelShown && c.count >= 1) << c.id;
        EXPECT_EQ(node->getTick()->isVisible(), c.count < 1) << c.id;
    }
}

TEST(TargetWidgets, FinishedTargetShowsTheTickInsteadOfTheCount) {
    BarFixture f;
    ASSERT_TRUE(f.build(kGrid)) << f.error();
    TargetNode* node = TargetNode::create(toCandyId(2), 1);
    EXPECT_TRUE(node->getCountLabel()->isVisible());
    EXPECT_FALSE(node->getTick()->isVisible());
    // Writing the field is only half of the change; updateState() is what brings the label and the
    // tick into line with it.
    node->count = 0;
    node->updateState();
    EXPECT_FALSE(node->getCountLabel()->isVisible());
    EXPECT_TRUE(node->getTick()->isVisible());
    EXPECT_FALSE(node->done) << "the done flag is the dialogs' and stays as made";
}

TEST(TargetNotifications, UseAtZeroStaysAtZeroAndStillTicks) {
    BarFixture f;
    ASSERT_TRUE(f.build(kGrid, settingsWith({{2, 1}}))) << f.error();
    f.bar->notifyUseTarget(0);
    EXPECT_EQ(f.bar->getShownRemaining(0), 0);
    // Taken after the first call, so that only the effect of the second one makes the difference.
    const std::size_t before = effectsShown(*f.board.board());
    f.bar->notifyUseTarget(0);
    EXPECT_EQ(f.bar->getShownRemaining(0), 0);
    EXPECT_TRUE(f.bar->getTargetNode(0)->getTick()->isVisible());
    EXPECT_EQ(effectsShown(*f.board.board()), before + 1) << "the tick effect plays again";
    // The bar's count is only what it shows: the level's is lowered by the collecting rule.
    EXPECT_EQ(f.level()->targetsLeft[0].count, 1);
}

TEST(TargetNotifications, OutOfRangeIndexesChangeNothing) {
    BarFixture f;
    ASSERT_TRUE(f.build(kGrid, settingsWith({{2, 4}}))) << f.error();
    // The level has one target, so index 1 is just past the end; -1 and 5 try the other side and a
    // value further out.
    f.bar->notifyUseTarget(1);
    f.bar->notifyUseTarget(-1);
    f.bar->notifyIncreaseTarget(5);
    EXPECT_EQ(f.bar->getShownRemaining(0), 4);
    EXPECT_EQ(f.level()->targetsLeft[0].count, 4);
}

TEST(TargetNotifications, IncreaseRaisesTheLevelAndTheShownCount) {
    BarFixture f;
    ASSERT_TRUE(f.build(kGrid, settingsWith({{2, 1}}))) << f.error();
    // Lowered by hand, because notifyUseTarget() changes only the shown count. Both sides then
    // stand at zero, and the increase has to bring each to 1.
    f.level()->targetsLeft[0].count = 0;
    f.bar->notifyUseTarget(0);
    ASSERT_TRUE(f.bar->getTargetNode(0)->getTick()->isVisible());
    f.bar->notifyIncreaseTarget(0);
    EXPECT_EQ(f.level()->targetsLeft[0].count, 1);
    EXPECT_EQ(f.bar->getShownRemaining(0), 1);
    EXPECT_FALSE(f.bar->getTargetNode(0)->getTick()->isVisible());
    EXPECT_EQ(f.bar->getTargetNode(0)->getCountLabel()->getString(), "1");
}

// ----- keys and small doors

class FakeDoors : public TargetBar::DoorGate {
public:
    // Tells the bar that the level has doors; it stays true in these tests, which vary the number
    // of doors instead.
    bool isTargetSmallDoor() const override { return hasDoors; }
    // With pairs set to 0 this holds from the start, which gives a level where no door is left to
    // open.
    bool isSmallDoorAllOpened() const override { return opened >= pairs; }
    // There is no upper limit here, so a call made after the last door would show up as opened
    // going past pairs.
    void openNextSmallSrcDoor() override { ++opened; }

    bool hasDoors = true;
    int pairs = 2;
    int opened = 0;
};

TEST(KeyTargets, LastKeyOpensTheNextDoorWhileDoorsRemain) {
    BarFixture f;
    ASSERT_TRUE(f.build(kGrid, settingsWith({{147, 2}}))) << f.error();
    FakeDoors doors;
    f.bar->setDoorGate(&doors);
    // The shown count goes from 2 to 1, and only the next call, which takes it to 0, may open a
    // door.
    f.bar->notifyUseTarget(0);
    EXPECT_EQ(doors.opened, 0) << "keys are still missing";
    f.bar->notifyUseTarget(0);
    EXPECT_EQ(doors.opened, 1);
    // Marks every door as open by hand. The next call finds the shown count at zero again, and
    // only the gate's answer keeps it from opening another.
    doors.opened = doors.pairs;
    f.bar->notifyUseTarget(0);
    EXPECT_EQ(doors.opened, doors.pairs) << "every door is open already";
}

TEST(KeyTargets, FinishedKeyTargetIsRearmedWithThreeOrSixKeys) {
    // The number of keys may be either 3 or 6, so several seeds are tried and each result has to
    // be one of the two.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        BarFixture f;
        LevelSettings settings = settingsWith({{2, 5}, {147, 1}});
        settings.seed = seed;
        ASSERT_TRUE(f.build(kGrid, settings)) << f.error();
        FakeDoors doors;
        f.bar->setDoorGate(&doors);
        // The level's count is brought to zero by hand and the bar's by the notification, so the
        // key target is finished on both sides before it is refilled.
        f.level()->targetsLeft[1].count = 0;
        f.bar->notifyUseTarget(1);
        // One of two doors is open now, so a closed one remains, which the refill depends on.
        ASSERT_EQ(doors.opened, 1);
        f.bar->addAdditionalKeys();
        const std::int32_t keys = f.bar->getShownRemaining(1);
        EXPECT_TRUE(keys == 3 || keys == 6) << keys;
        EXPECT_EQ(f.level()->targetsLeft[1].count, keys);
        EXPECT_EQ(f.bar->getTargetNode(1)->getCountLabel()->getString(), std::to_string(keys));
        EXPECT_EQ(f.bar->getShownRemaining(0), 5) << "the other target is not touched";
    }
}

TEST(KeyTargets, NotRearmedWithoutClosedDoors) {
    BarFixture f;
    ASSERT_TRUE(f.build(kGrid, settingsWith({{147, 1}}))) << f.error();
    FakeDoors doors;
    // Zero of zero doors counts as all opened, so the last key opens nothing and no new keys are
    // handed out.
    doors.pairs = 0;
    f.bar->setDoorGate(&doors);
    f.bar->notifyUseTarget(0);
    f.bar->addAdditionalKeys();
    EXPECT_EQ(f.bar->getShownRemaining(0), 0);
    // A null gate is a valid setting and is treated as having no closed doors: the count stays at
    // zero and the tick stays on.
    f.bar->setDoorGate(nullptr);
    f.bar->addAdditionalKeys();
    EXPECT_EQ(f.bar->getShownRemaining(0), 0);
    EXPECT_TRUE(f.bar->getTargetNode(0)->getTick()->isVisible());
}

// ----- colour targets through the board

TEST(ColourTargets, RedsThatExplodeCountDownAndWinTheLevel) {
    // The swap turns row 0 into r r r g, so exactly the three reds that are asked for explode. The
    // second target, at 9, keeps the level open.
    BarFixture f;
    ASSERT_TRUE(f.build(R"(
        y  r  r  g
        r  g  b  p
        b  p  y  o
    )",
                        settingsWith({{1, 3}, {3, 9}})))
        << f.error();
    ASSERT_TRUE(f.board.drag(1, 0, Direction::Up));
    f.board.step(20);  // the swap, then the match
    // The level counts at once; the bar when the flying copies arrive.
    EXPECT_LE(f.level()->targetsLeft[0].count, 0);
    // Still at its start value: the first match contains reds only.
    EXPECT_EQ(f.level()->targetsLeft[1].count, 9);
    f.board.advance(1.5f);
    EXPECT_EQ(f.bar->getShownRemaining(0), 0);
    EXPECT_TRUE(f.bar->getTargetNode(0)->getTick()->isVisible());
    // Compared with the level's count and not with 9, so the check holds whatever else explodes
    // after the first match.
    EXPECT_EQ(f.bar->getShownRemaining(1), f.level()->targetsLeft[1].count);
    EXPECT_EQ(f.level()->targetsLeft[0].count, 0) << "never below 0";
    EXPECT_FALSE(f.level()->isSuccess()) << "the blue target is still open";
}

TEST(ColourTargets, LastTargetReachingZeroEndsTheLevelAsWon) {
    BarFixture f;
    ASSERT_TRUE(f.build(R"(
        y  r  r  g
        r  g  b  p
        b  p  y  o
    )",
                        settingsWith({{1, 2}})))
        << f.error();
    // Three reds explode against a target of 2, so the count has to stop at 0 with one red to
    // spare.
    ASSERT_TRUE(f.board.drag(1, 0, Direction::Up));
    // Long enough for the match, the flight of the copies and the end of the level, all of which
    // are checked below.
    f.board.advance(3.0f);
    EXPECT_EQ(f.level()->targetsLeft[0].count, 0);
    EXPECT_TRUE(f.level()->isSuccess());
    EXPECT_TRUE(GameState::_isEnded);
    EXPECT_EQ(f.bar->getShownRemaining(0), 0);
}

TEST(ColourTargets, OtherColoursLeaveTheTargetAlone) {
    BarFixture f;
    ASSERT_TRUE(f.build(R"(
        r  b  b  g
        b  g  r  p
        y  p  y  o
    )",
                        settingsWith({{1, 30}})))
        << f.error();
    // The blue from row 1 moves up and makes b b b in row 0. The red it replaces lands next to a
    // green, so no red explodes.
    ASSERT_TRUE(f.board.drag(1, 0, Direction::Up));
    ASSERT_TRUE(f.board.runUntilRest());
    // No source refills this board: the three blues are all that exploded.
    EXPECT_EQ(f.board.kind(0, 0), 0);
    EXPECT_EQ(f.level()->targetsLeft[0].count, 30);
    // Gives a copy sent by mistake the time to arrive, since the bar would not show it before
    // then.
    f.board.advance(1.0f);
    EXPECT_EQ(f.bar->getShownRemaining(0), 30);
}

}  // namespace
}  // namespace bartest

namespace bartest {
namespace {

// ----- gold strips

TEST(GoldStrips, ShownAroundBoardZeroOfAGoldLevelWithSeveralBoards) {
    // Two boards and target 144 are both needed for the strips, and the board in play is number 0.
    BarFixture f;
    const std::vector<std::string> boards = {"103 r y\nb g p\nr y o\n", "r y b\ng p o\nb o y\n"};
    LevelSettings settings = settingsWith({{144, 1}});
    ASSERT_TRUE(f.board.build(boards, settings, 0)) << f.board.lastError();
    TargetBar* bar = f.board.targetBar();
    // The bar is set up by hand here, as the board fixture is built directly: first the level,
    // then the board, and last the strips, which are placed against that board.
    ASSERT_TRUE(bar->initWithLevel(f.level()));
    bar->setBoard(f.board.board());
    bar->initWithOreGroundCount();
    ASSERT_EQ(f.level()->kind, 1);
    Board* board = f.board.board();
    engine::Node* below = bar->getGoldStrip(0);
    engine::Node* above = bar->getGoldStrip(1);
    ASSERT_TRUE(below->isVisible());
    ASSERT_TRUE(above->isVisible());
    // With the anchor at the top, a strip's position is its upper edge and the strip extends
    // downwards from there.
    EXPECT_FLOAT_EQ(below->getAnchorPoint().y, 1.0f);
    EXPECT_FLOAT_EQ(above->getAnchorPoint().y, 1.0f);
    // Strip 1 hangs from the bottom edge of the board, strip 2 from its top edge.
    const float half = board->cellSize.height / 2;
    // The y axis points up, so half a cell is subtracted from the centre of the last row to reach
    // the lower edge, and added to row 0 for the upper one.
    const engine::Vec2 bottom = board->content->convertToWorldSpace(
        board->getCellCenter(board->rows - 1, 0) - engine::Vec2{0, half});
    const engine::Vec2 top =
        board->content->convertToWorldSpace(board->getCellCenter(0, 0) + engine::Vec2{0, half});
    // A node's position is given in its parent's space. Strips and cells have different parents,
    // so both are compared in world space.
    EXPECT_NEAR(below->getParent()->convertToWorldSpace(below->getPosition()).y, bottom.y, 0.01f);
    EXPECT_NEAR(above->getParent()->convertToWorldSpace(above->getPosition()).y, top.y, 0.01f);
}

TEST(GoldStrips, HiddenForOtherLevels) {
    struct Case {
        const char* name;
        std::vector<std::string> boards;
        std::vector<Level::Target> targets;
    };
    // Each case meets one of the two conditions and fails the other: gold without a second board,
    // then a second board without gold.
    const Case cases[] = {
        {"gold on one board", {"103 r y\nb g p\nr y o\n"}, {{144, 1}}},
        {"colours on two boards", {"r y b\ng p o\n", "r y b\ng p o\n"}, {{1, 5}}},
    };
    for (const Case& c : cases) {
        BarFixture f;
        ASSERT_TRUE(f.board.build(c.boards, settingsWith(c.targets), 0)) << c.name;
        TargetBar* bar = f.board.targetBar();
        ASSERT_TRUE(bar->initWithLevel(f.level()));
        bar->setBoard(f.board.board());
        bar->initWithOreGroundCount();
        EXPECT_FALSE(bar->getGoldStrip(0)->isVisible()) << c.name;
        EXPECT_FALSE(bar->getGoldStrip(1)->isVisible()) << c.name;
    }
}

}  // namespace
}  // namespace bartest
