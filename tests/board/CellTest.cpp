/*
 * Checks how a Cell decodes the two numbers a level stores for it, one for the cell and one for
 * the piece on it. The main test turns each decoded cell into text and compares that with a table,
 * so an unexpected field shows up just as a missing one does. The others cover a fresh cell,
 * negative codes, adjacency and which codes block a cell.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/board/Cell.h"

namespace {

// Every decoded field, so one comparison shows all differences at once.
std::string describe(const Cell& c) {
    std::string s;
    // Zero fields are left out, so a plain cell gives an empty string. Each entry ends in a space,
    // which the expected strings must repeat, and they must keep the order of the calls below.
    auto field = [&s](const char* name, long value) {
        if (value != 0) {
            s += std::string(name) + "=" + std::to_string(value) + " ";
        }
    };
    field("hole", c.isHole);
    field("passable", c.holePassable);
    field("source", c.isSource);
    field("dropExit", c.isDropExit);
    field("entry", c.portalEntry);
    field("exit", c.portalExit);
    field("conveyor", c.conveyorType);
    field("way", c.wayType);
    field("mark", c.markType);
    field("tutorial", c.isTutorialCell);
    field("tutorialIndex", c.tutorialIndex);
    field("piece", c.pieceCode);
    field("wire", c.hasWire);
    field("package", c.inPackage);
    field("holder", c.inHolder);
    field("snake", c.hasSnake);
    field("jelly", c.jelly);
    field("frozen", c.isFrozen);
    field("garden", c.garden);
    field("seed", c.hasSeed);
    field("orientation", c.cannonOrientation);
    return s;
}

struct CodeCase {
    std::int32_t cellCode;
    std::int32_t pieceCode;
    const char* expected;
};

TEST(CellTest, DecodesBothLevelCodes) {
    // Digits combine. 99985 reads from the right as source 5, entry 8, exit 9 and conveyor 99. In
    // the piece code, thousands of 3 mean wire and package and 4 means holder, so 7002 sets all
    // three on piece 2. The tutorial index counts from a leading 3: 30000000 gives index 0, which
    // is not printed, and 50000003 gives 2.
    const CodeCase cases[] = {
        {0, 0, ""},
        {1, 0, "hole=1 passable=1 "},
        {2, 0, "hole=1 "},
        {3, 0, "source=1 "},
        {5, 0, "source=1 "},
        {4, 0, "dropExit=1 "},
        {7000005, 0, "source=1 mark=7 "},
        {10, 0, "entry=1 "},
        {100, 0, "exit=1 "},
        {12000, 0, "conveyor=12 "},
        {99985, 0, "source=1 entry=8 exit=9 conveyor=99 "},
        {500000, 0, "way=5 "},
        {20000000, 0, ""},
        {30000000, 0, "tutorial=1 "},
        {50000003, 0, "source=1 tutorial=1 tutorialIndex=2 "},
        {0, 150, "piece=150 "},
        {0, 2003005, "piece=5 wire=1 package=1 garden=2 "},
        {0, 10000072, "piece=72 orientation=1 "},
        {0, 4001, "piece=1 holder=1 "},
        {0, 7002, "piece=2 wire=1 package=1 holder=1 "},
        {0, 8003, "piece=3 snake=1 "},
        {0, 15004, "piece=4 snake=1 "},
        {0, 100000, "jelly=1 "},
        {0, 200000, "jelly=2 "},
        {0, 300000, "frozen=1 "},
        {0, 400000, "jelly=1 frozen=1 "},
        {0, 1000000, "garden=1 "},
        {0, 3000000, "seed=1 "},
        {0, 5000000, "garden=2 seed=1 "},
        {0, 30000071, "piece=71 orientation=3 "},
    };
    for (const CodeCase& c : cases) {
        Cell cell;
        // Row and column differ from each other and from zero, so swapped or forgotten arguments
        // would show.
        cell.initWithValue(3, 4, c.cellCode, c.pieceCode);
        EXPECT_EQ(describe(cell), c.expected) << c.cellCode << " / " << c.pieceCode;
        EXPECT_EQ(cell.row, 3);
        EXPECT_EQ(cell.col, 4);
    }
}

TEST(CellTest, StartsUndecodedAndUnlinked) {
    Cell cell;
    // The position is -1 until initWithValue sets it, which tells an undecoded cell from the one
    // at (0, 0).
    EXPECT_EQ(cell.row, -1);
    EXPECT_EQ(cell.col, -1);
    EXPECT_EQ(cell.up, nullptr);
    EXPECT_EQ(cell.board, nullptr);
    EXPECT_EQ(cell.source, nullptr);
    // Room for five pieces is there from the start, though none is held yet.
    EXPECT_EQ(cell.fixedPieces.capacity(), 5);
    EXPECT_EQ(cell.fixedPieces.count(), 0);
}

TEST(CellTest, NegativeCodesDecodeHarmlessly) {
    Cell cell;
    cell.initWithValue(0, 0, -1234567, -99999999);
    // Only these three flags are pinned down for negative input; the other fields are left open.
    EXPECT_FALSE(cell.isHole);
    EXPECT_FALSE(cell.isSource);
    EXPECT_FALSE(cell.isTutorialCell);
}

TEST(CellTest, NeighboursAndBlockedCells) {
    Cell a;
    Cell b;
    Cell c;
    // The cells form an L: a and b share a row, b and c a column, while a and c touch only at a
    // corner, which does not count. A cell is not its own neighbour, and null answers false.
    a.initWithValue(2, 2, 0, 0);
    b.initWithValue(2, 3, 0, 0);
    c.initWithValue(3, 3, 0, 0);
    EXPECT_TRUE(a.isNeighbor(&b));
    EXPECT_TRUE(b.isNeighbor(&c));
    EXPECT_FALSE(a.isNeighbor(&c));
    EXPECT_FALSE(a.isNeighbor(&a));
    EXPECT_FALSE(a.isNeighbor(nullptr));

    // These are piece codes on a plain cell. By the table above, 300000 is frozen, 8000 a snake,
    // 3000000 a seed, and 1000000 and 2000000 the two garden levels.
    const std::int32_t blocking[] = {1000, 300000, 8000, 3000000, 1000000, 2000000};
    for (std::int32_t code : blocking) {
        Cell cell;
        cell.initWithValue(0, 0, 0, code);
        EXPECT_TRUE(cell.isBlocked()) << code;
    }
    // A holder (4000), either level of jelly or a piece with an orientation leaves the cell free.
    const std::int32_t free[] = {0, 2000, 4000, 100000, 200000, 10000072};
    for (std::int32_t code : free) {
        Cell cell;
        cell.initWithValue(0, 0, 0, code);
        EXPECT_FALSE(cell.isBlocked()) << code;
    }
}

}  // namespace
