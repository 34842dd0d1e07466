// The fox's tracks: way cells joined into lists in travel order when the board is built.
#include "CollectTestSupport.h"

namespace {

using collecttest::CollectTest;

// One row of the table: a board and the tracks it must yield. Each string in ways is a whole track
// in the format wayText prints, so a wrong cell, a wrong direction or a missing cell all show up
// as a text difference.
struct WayCase {
    const char* name;
    const char* grid;
    std::vector<std::string> ways;  // in the board's order
};

const WayCase kWayCases[] = {
    {"a horizontal track found at its left end runs left to right",
     R"(
        W6r W6g W6b
        y   p   o
     )",
     {"(0,0) (0,1) (0,2)"}},
    {"a vertical track found at its top runs bottom to top",
     R"(
        W5r g
        W5y b
        W5p o
     )",
     {"(2,0) (1,0) (0,0)"}},
    {"the fox at the top of a vertical track starts it there",
     R"(
        W5F g
        W5y b
        W5p o
     )",
     {"(0,0) (1,0) (2,0)"}},
    {"a destination door at the far end starts the track",
     R"(
        W6r W6g W6[
        y   p   o
     )",
     {"(0,2) (0,1) (0,0)"}},
    {"the fox's track comes first and the treasure's last, ending at the treasure",
     R"(
        W6Q W6r W6g y
        p   o   b   r
        W6b W6y W6F g
     )",
     {"(2,2) (2,1) (2,0)", "(0,2) (0,1) (0,0)"}},
    {"corners turn the track; cells behind the first one found are put in front",
     R"(
        W1r W6g W6b
        W5y b   p
        W4o W6p W6y
     )",
     {"(2,2) (2,1) (2,0) (1,0) (0,0) (0,1) (0,2)"}},
    {"a closed loop is walked once round",
     R"(
        W1r W6g W2b
        W5y p   W5o
        W4o W6b W3y
     )",
     {"(0,0) (0,1) (0,2) (1,2) (2,2) (2,1) (2,0) (1,0)"}},
    {"neighbours not open towards each other are separate tracks",
     R"(
        W5r W5g
        y   b
     )",
     {"(0,0)", "(0,1)"}},
};

// Each case builds a new board. The number of tracks is asserted before the texts are compared,
// because an extra track at the end would otherwise go unnoticed by a loop that runs over the
// expected ones only.
TEST_F(CollectTest, TracksAreListedInTravelOrder) {
    for (const WayCase& c : kWayCases) {
        SCOPED_TRACE(c.name);
        buildWith(c.grid, {{1, 50}});
        ASSERT_EQ(board()->ways.count(), static_cast<std::int32_t>(c.ways.size()));
        for (std::size_t i = 0; i < c.ways.size(); ++i) {
            EXPECT_EQ(wayText(static_cast<std::int32_t>(i)), c.ways[i]);
        }
    }
}

// The grid is the table's first case, so the track is known to run (0,0), (0,1), (0,2). The two
// lookups mirror each other along it, and neither wraps round at an end: both give null there. A
// cell off the track and a null cell also give null, so callers can pass on a lookup's result
// unchecked.
TEST_F(CollectTest, NextAndBeforeFollowTheTrack) {
    buildWith(R"(
        W6r W6g W6b
        y   p   o
    )",
              {{1, 50}});
    Board& b = *board();
    EXPECT_EQ(b.nextByWayCell(cell(0, 0)), cell(0, 1));
    EXPECT_EQ(b.nextByWayCell(cell(0, 1)), cell(0, 2));
    EXPECT_EQ(b.nextByWayCell(cell(0, 2)), nullptr) << "the end of the track";
    EXPECT_EQ(b.beforeByWayCell(cell(0, 2)), cell(0, 1));
    EXPECT_EQ(b.beforeByWayCell(cell(0, 0)), nullptr) << "the start of the track";
    EXPECT_EQ(b.nextByWayCell(cell(1, 0)), nullptr) << "not a way cell";
    EXPECT_EQ(b.nextByWayCell(nullptr), nullptr);
}

}  // namespace
