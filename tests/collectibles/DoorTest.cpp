// Small doors open pair by pair as the key target is used up, and the fox passes through
// them to the next stage; the large door takes it to the next board.
#include "CollectTestSupport.h"
#include "game/candies/DoorCandySprite.h"

namespace {

using collecttest::CollectTest;

DoorCandySprite* door(CandySprite* piece) {
    return dynamic_cast<DoorCandySprite*>(piece);
}

// Two stages: the fox's, ending at a source door, and the treasure's, beginning at its
// destination door. The three keys of row 2 match when the yellow swaps right.
constexpr const char* kSmallDoors = R"(
    b   g   o   y   p   r
    o   y   g   b   r   g
    K   K   y   K   g   b
    W6F W6] p   W6[ W6r W6Q
)";

TEST_F(CollectTest, KeysOpenTheDoorPairAndTheFoxWalksThroughToTheNextStage) {
    buildWith(kSmallDoors, {{147, 3}, {146, 1}});
    ASSERT_EQ(board()->ways.count(), 2);
    EXPECT_TRUE(board()->isTargetSmallDoor());
    EXPECT_FALSE(board()->isSmallDoorAllOpened());
    ASSERT_FALSE(door(piece(3, 1))->isOpen);

    ASSERT_TRUE(drag(2, 2, Direction::Right));
    // Each key counts as it explodes; the doors open when the last one reaches the bar.
    ASSERT_TRUE(stepUntil([&] { return level()->targetsLeft[0].count == 0; }, 1.0f));
    EXPECT_EQ(board()->openedSmallDoors, 0);
    ASSERT_TRUE(stepUntil([&] { return board()->openedSmallDoors == 1; }, 3.0f));
    EXPECT_TRUE(door(piece(3, 1))->isOpen);
    EXPECT_TRUE(door(piece(3, 3))->isOpen);
    EXPECT_TRUE(board()->isSmallDoorAllOpened());

    // The fox enters the source door and comes out of the destination door onto the next
    // way cell, whose piece leaves the board.
    ASSERT_TRUE(stepUntil([&] { return foxCell() == "(3,4)"; }, 6.0f)) << foxCell();
    ASSERT_TRUE(runUntilRest());
    EXPECT_EQ(kind(3, 4), 127);
    EXPECT_FALSE(fox()->inDoor);
    EXPECT_EQ(kind(3, 1), 130) << "doors stay";
    EXPECT_EQ(kind(3, 3), 129);
    EXPECT_EQ(level()->targetsLeft[0].count, 0) << "the last pair asks for no more keys";

    fox()->hit();
    ASSERT_TRUE(stepUntil([&] { return level()->isSuccess(); }, 5.0f));
    EXPECT_EQ(foxCell(), "(3,5)");
}

// Three stages: two door pairs.
constexpr const char* kThreeStages = R"(
    W6F W6] r   W6[ W6] g   W6[ W6Q
    b   y   p   o   b   y   p   o
)";

TEST_F(CollectTest, DoorPairsOpenOneAtATime) {
    buildWith(kThreeStages, {{147, 1}, {146, 1}});
    Board& b = *board();
    ASSERT_EQ(b.ways.count(), 3);
    EXPECT_EQ(wayText(2), "(0,6) (0,7)") << "the treasure's stage last";
    b.openNextSmallSrcDoor();
    EXPECT_TRUE(door(piece(0, 1))->isOpen);
    EXPECT_TRUE(door(piece(0, 3))->isOpen);
    EXPECT_FALSE(door(piece(0, 4))->isOpen);
    EXPECT_FALSE(b.isSmallDoorAllOpened());
    b.openNextSmallSrcDoor();
    EXPECT_TRUE(door(piece(0, 4))->isOpen);
    EXPECT_TRUE(door(piece(0, 6))->isOpen);
    EXPECT_TRUE(b.isSmallDoorAllOpened());
    b.openNextSmallSrcDoor();
    EXPECT_EQ(b.openedSmallDoors, 2) << "nothing is left to open";
    EXPECT_EQ(b.getNextSmallDoor(cell(0, 0)), cell(0, 3));
    EXPECT_EQ(b.getNextSmallDoor(cell(0, 4)), cell(0, 6));
    EXPECT_EQ(b.getNextSmallDoor(cell(0, 7)), nullptr) << "the last stage has none after it";
}

TEST_F(CollectTest, TheLastKeyOpensAPairAndMoreKeysAreAskedForTheNext) {
    buildWith(kThreeStages, {{147, 1}, {146, 1}});
    step(3);  // the board at rest hands its doors to the bar
    targetBar()->notifyUseTarget(0);
    EXPECT_EQ(board()->openedSmallDoors, 1);
    EXPECT_EQ(level()->targetsLeft[0].count, 1) << "not before the door has opened";
    advance(1.0f);
    const std::int32_t keys = level()->targetsLeft[0].count;
    EXPECT_TRUE(keys == 3 || keys == 6) << keys;
    EXPECT_EQ(targetBar()->getShownRemaining(0), keys);
}

TEST_F(CollectTest, AKeyCountsOnlyWhileTheLevelWantsKeys) {
    struct Case {
        const char* name;
        std::vector<Level::Target> targets;
        bool counted;
        std::int32_t left;  // of the last target
    };
    const Case cases[] = {
        {"a key target with keys left", {{1, 50}, {147, 2}}, true, 1},
        {"no key target", {{1, 50}}, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildWith("K g o\no y g\n", c.targets);
        EXPECT_EQ(piece(0, 0)->explodeSelf(ExplosionReason::ByDefault, CandyAndTargetID::None),
                  c.counted);
        EXPECT_EQ(kind(0, 0), 0) << "the key leaves the board either way";
        EXPECT_EQ(level()->targetsLeft[c.targets.size() - 1].count, c.left);
    }
}

// Board 0: the fox stands before the large source door; the keys of row 2 are the last.
constexpr const char* kLargeSource = R"(
    b   g   o   y
    o   y   g   b
    K   K   y   K
    W6F W6} -   p
    r   -   -   g
)";
// Board 1: the fox comes out of the large destination door down to the treasure.
constexpr const char* kLargeDestination = R"(
    W5{ -   r   g
    W5- -   b   y
    W5r p   o   r
    W5Q g   y   b
)";

TEST_F(CollectTest, AllKeysOpenTheLargeDoorAndTheFoxLeavesForTheNextBoard) {
    buildBoards({kLargeSource, kLargeDestination}, {{147, 3}, {146, 1}});
    auto* largeDoor = door(piece(3, 1));
    ASSERT_NE(largeDoor, nullptr);
    ASSERT_TRUE(drag(2, 2, Direction::Right));
    ASSERT_TRUE(stepUntil([&] { return largeDoor->isOpen; }, 3.0f));
    EXPECT_EQ(host.switches, 0);
    ASSERT_TRUE(stepUntil([&] { return host.switches == 1; }, 6.0f));
    EXPECT_EQ(board()->getFox(), nullptr) << "the fox is gone from this board";
    EXPECT_TRUE(board()->switchDone);
}

TEST_F(CollectTest, TheFoxComesOutOfTheLargeDoorOnTheNextBoard) {
    buildBoards({kLargeSource, kLargeDestination}, {{147, 3}, {146, 1}}, 1);
    // The start sequence waited for the fox to come out onto the first cell below the door.
    EXPECT_EQ(foxCell(), "(2,0)");
    EXPECT_EQ(kind(2, 0), 127);
    EXPECT_TRUE(door(piece(0, 0))->isOpen);
    EXPECT_EQ(board()->getCandyCount(CandyAndTargetID::Fox), 1);
    EXPECT_EQ(board()->getNextToLargeDesDoorCell(), cell(2, 0));
    fox()->hit();
    ASSERT_TRUE(stepUntil([&] { return level()->targetsLeft[1].count == 0; }, 5.0f));
    EXPECT_EQ(foxCell(), "(3,0)");
}

}  // namespace
