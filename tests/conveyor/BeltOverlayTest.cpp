// What lies on a belt cell travels with its piece: the overlays of the cell (jelly, frost,
// chains, snake, seed, garden) move one cell along, and the flags of the cells follow them.
#include <functional>
#include <string>

#include "ConveyorTestSupport.h"

namespace {

using conveyortest::ConveyorTest;
using BeltOverlay = ConveyorTest;

struct OverlayCase {
    const char* name;
    // The piece code of a red candy with the overlay (docs/level-format.md).
    std::int32_t pieceCode;
    std::int32_t overlayKind;
    std::function<bool(const Cell&)> flagged;
};

const OverlayCase kOverlays[] = {
    {"jelly 139", 100001, 139, [](const Cell& c) { return c.jelly == 1; }},
    {"jelly 140", 200001, 140, [](const Cell& c) { return c.jelly == 2; }},
    {"frost", 300001, 104, [](const Cell& c) { return c.isFrozen; }},
    {"chains", 1001, 141, [](const Cell& c) { return c.hasWire; }},
    {"snake", 8001, 142, [](const Cell& c) { return c.hasSnake; }},
    {"garden 134", 1000001, 134, [](const Cell& c) { return c.garden == 1; }},
    {"garden 135", 2000001, 135, [](const Cell& c) { return c.garden == 2; }},
    {"seed", 3000001, 133, [](const Cell& c) { return c.hasSeed; }},
};

std::string beltRow(std::int32_t first) {
    return "12000:" + std::to_string(first) + " 12000:2 12000:3\ng p o";
}

TEST_F(BeltOverlay, EachOverlayTravelsWithItsPiece) {
    for (const OverlayCase& c : kOverlays) {
        SCOPED_TRACE(c.name);
        buildStill(beltRow(c.pieceCode));
        ASSERT_EQ(cell(0, 0)->fixedPieces.count(), 1);
        CandySprite* overlay = cell(0, 0)->fixedPieces[0];
        ASSERT_EQ(idValue(overlay->getType()), c.overlayKind);
        ASSERT_TRUE(c.flagged(*cell(0, 0)));
        CandySprite* red = piece(0, 0);
        runBeltStep();
        EXPECT_EQ(piece(0, 1), red);
        ASSERT_EQ(cell(0, 1)->fixedPieces.count(), 1);
        EXPECT_EQ(cell(0, 1)->fixedPieces[0], overlay);
        EXPECT_TRUE(cell(0, 0)->fixedPieces.empty());
        EXPECT_TRUE(c.flagged(*cell(0, 1)));
        EXPECT_FALSE(c.flagged(*cell(0, 0)));
        EXPECT_FALSE(cell(0, 0)->isBlocked());
        EXPECT_EQ(overlay->row, 0);
        EXPECT_EQ(overlay->col, 1);
        EXPECT_NEAR(overlay->getPosition().x, board()->getCellCenter(0, 1).x, 0.01f);
        EXPECT_TRUE(overlay->isVisible());
    }
}

// The jelly of the last cell wraps round to the first; the last cell keeps a jelly only
// when one arrives from the cell before it.
TEST_F(BeltOverlay, JellyWrapsToTheFirstCell) {
    const struct {
        const char* grid;
        std::int32_t jelly[3];
    } cases[] = {
        {"12000:1 12000:2 12000:100003", {1, 0, 0}},
        {"12000:1 12000:2 12000:200003", {2, 0, 0}},
        {"12000:1 12000:200002 12000:100003", {1, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        buildStill(c.grid);
        runBeltStep();
        for (std::int32_t col = 0; col < 3; ++col) {
            EXPECT_EQ(cell(0, col)->jelly, c.jelly[col]) << "column " << col;
            EXPECT_EQ(cell(0, col)->fixedPieces.count(), c.jelly[col] > 0 ? 1 : 0);
        }
    }
}

// Overlays move with the belt even where no piece stands, and a stack of several overlays
// moves whole, in its order.
TEST_F(BeltOverlay, StacksAndOverlaysWithoutAPieceMove) {
    // Frost over jelly 139 on a red; an empty cell under chains.
    buildStill("12000:400001 12000:1150 12000:3");
    const List<CandySprite*> stack = cell(0, 0)->fixedPieces;
    ASSERT_EQ(stack.count(), 2);
    CandySprite* chains = cell(0, 1)->fixedPieces.get(0);
    ASSERT_NE(chains, nullptr);
    runBeltStep();
    ASSERT_EQ(cell(0, 1)->fixedPieces.count(), 2);
    EXPECT_EQ(cell(0, 1)->fixedPieces[0], stack[0]);
    EXPECT_EQ(cell(0, 1)->fixedPieces[1], stack[1]);
    EXPECT_EQ(cell(0, 1)->jelly, 1);
    EXPECT_TRUE(cell(0, 1)->isFrozen);
    EXPECT_FALSE(cell(0, 1)->hasWire);
    EXPECT_EQ(cell(0, 2)->fixedPieces.get(0), chains);
    EXPECT_TRUE(cell(0, 2)->hasWire);
    EXPECT_EQ(chains->col, 2);
    EXPECT_EQ(cell(0, 0)->jelly, 0);
    EXPECT_FALSE(cell(0, 0)->isFrozen);
    EXPECT_EQ(kind(0, 1), 1);
    EXPECT_EQ(kind(0, 2), 0);
    EXPECT_EQ(kind(0, 0), 3);
}

// A cover belongs to its piece and rides along; what belongs to the cell stays.
TEST_F(BeltOverlay, CoversRideAlongAndCellKindsStay) {
    buildStill("12003:2001 12000:2 12004:3");  // a source, a belt cell, an exit
    CandySprite* packaged = piece(0, 0);
    ASSERT_NE(packaged->cover, nullptr);
    runBeltStep();
    EXPECT_EQ(piece(0, 1), packaged);
    EXPECT_NE(packaged->cover, nullptr);
    EXPECT_TRUE(cell(0, 0)->isSource);
    EXPECT_FALSE(cell(0, 1)->isSource);
    EXPECT_TRUE(cell(0, 2)->isDropExit);
    EXPECT_EQ(cell(0, 0)->conveyorType, 12);
}

}  // namespace
