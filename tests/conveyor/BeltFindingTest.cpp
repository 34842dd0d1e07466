// Belts are found once when the board is built: each maximal chain of connected conveyor
// cells, in travel order, from the cell nothing feeds (a loop from the first cell scanned).
#include "ConveyorTestSupport.h"
#include "game/board/BoardConveyor.h"

namespace {

using conveyortest::ConveyorTest;
using BeltFinding = ConveyorTest;

struct BeltCase {
    const char* name;
    const char* grid;
    const char* belts;
};

// Conveyor cells are written raw: `12000:1` is type 12 holding a red candy.
const BeltCase kBeltCases[] = {
    {"straight moving right", "12000:1 12000:2 12000:3", "(0,0)(0,1)(0,2)"},
    // The scan meets the end cell first; the walk back finds the start.
    {"straight moving left", "9000:1 9000:2 9000:3", "(0,2)(0,1)(0,0)"},
    {"straight moving up", "10000:1\n10000:2\n10000:3", "(2,0)(1,0)(0,0)"},
    {"closed loop of four bends", R"(
        p       o
        1000:1  2000:2
        4000:4  3000:3
     )",
     "(1,0)(1,1)(2,1)(2,0)"},
    // Right along the top, down the right side, then left along the bottom row.
    {"open bend", R"(
        12000:1  12000:2  2000:3
        p        o        11000:4
        9000:5   9000:6   3000:1
     )",
     "(0,0)(0,1)(0,2)(1,2)(2,2)(2,1)(2,0)"},
    {"a hole splits a belt", "12000:1 12000:2 # 12000:3 12000:4", "(0,0)(0,1) | (0,3)(0,4)"},
    // Type 11 takes pieces from above only: the right-moving run ends before it.
    {"a cell that refuses the side", "12000:1 12000:2 11000:3", "(0,0)(0,1) | (0,2)"},
    {"two belts side by side", "12000:1 12000:2\n9000:3 9000:4", "(0,0)(0,1) | (1,1)(1,0)"},
    {"one cell", "r 12000:2 y", "(0,1)"},
    {"no conveyor", "r y b", ""},
};

TEST_F(BeltFinding, ChainsInTravelOrder) {
    for (const BeltCase& c : kBeltCases) {
        SCOPED_TRACE(c.name);
        buildStill(c.grid);
        EXPECT_EQ(beltsText(), c.belts);
    }
}

TEST(ConveyorTypes, ExitsMatchTheNextCellsEntry) {
    // Grouped by exit: 1, 8, 12 right; 3, 6, 9 left; 2, 5, 11 down; 4, 7, 10 up.
    const Direction exits[13] = {
        Direction::None, Direction::Right, Direction::Down, Direction::Left,  Direction::Up,
        Direction::Down, Direction::Left,  Direction::Up,   Direction::Right, Direction::Left,
        Direction::Up,   Direction::Down,  Direction::Right};
    for (std::int32_t type = 0; type <= 12; ++type) {
        EXPECT_EQ(conveyor::exitSide(type), exits[type]) << type;
    }
    // Moving right, the next cell must be 2, 7 or 12; left 4, 5, 9; down 3, 8, 11; up 1, 6, 10.
    const struct {
        Direction travel;
        std::vector<std::int32_t> takers;
    } accepted[] = {{Direction::Right, {2, 7, 12}},
                    {Direction::Left, {4, 5, 9}},
                    {Direction::Down, {3, 8, 11}},
                    {Direction::Up, {1, 6, 10}}};
    for (const auto& a : accepted) {
        for (std::int32_t type = 0; type <= 13; ++type) {
            const bool expected =
                std::find(a.takers.begin(), a.takers.end(), type) != a.takers.end();
            EXPECT_EQ(conveyor::accepts(type, a.travel), expected)
                << "type " << type << " travel " << static_cast<int>(a.travel);
        }
    }
    EXPECT_EQ(conveyor::exitSide(13), Direction::None);
    EXPECT_EQ(conveyor::exitSide(-1), Direction::None);
}

TEST_F(BeltFinding, ReentryStartsOneCellBehindTheExit) {
    buildStill(R"(
        r        y        b
        g        1000:1   p
        o        r        y
    )");
    Cell* middle = cell(1, 1);
    const struct {
        std::int32_t type;
        std::int32_t dRow;
        std::int32_t dCol;
    } cases[] = {{1, 0, -1}, {8, 0, -1}, {12, 0, -1}, {3, 0, 1},  {6, 0, 1},  {9, 0, 1},
                 {4, 1, 0},  {7, 1, 0},  {10, 1, 0},  {2, -1, 0}, {5, -1, 0}, {11, -1, 0}};
    for (const auto& c : cases) {
        middle->conveyorType = c.type;
        const engine::Vec2 expected = board()->getCellCenter(1 + c.dRow, 1 + c.dCol);
        const engine::Vec2 got = board()->getNormalPosBeforeConveyorCell(middle);
        EXPECT_FLOAT_EQ(got.x, expected.x) << c.type;
        EXPECT_FLOAT_EQ(got.y, expected.y) << c.type;
    }
    // Also off the board: the first column's left neighbour.
    cell(0, 0)->conveyorType = 12;
    EXPECT_FLOAT_EQ(board()->getNormalPosBeforeConveyorCell(cell(0, 0)).x,
                    board()->getCellCenter(0, -1).x);
    const engine::Vec2 none = board()->getNormalPosBeforeConveyorCell(cell(2, 2));
    EXPECT_EQ(none.x, -1.0f);
    EXPECT_EQ(none.y, -1.0f);
    EXPECT_EQ(board()->getNormalPosBeforeConveyorCell(nullptr).x, -1.0f);
}

}  // namespace
