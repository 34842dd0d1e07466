// Building a board from a level: geometry, touch mapping, links, portals, overlays, marks,
// borders and the start sequence.

#include <gtest/gtest.h>

#include <cmath>

#include "game/board/Board.h"
#include "game/board/BoardImages.h"
#include "game/board/BorderDrawing.h"
#include "game/candies/CandySprite.h"
#include "game/candies/MarkCandySprite.h"
#include "support/BoardFixture.h"

namespace boardtest {
namespace {

// Settings that keep the start sequence out of build(), so a test sees the board as it was
// constructed or calls prepareBoard() itself at a moment it chooses.
LevelSettings unprepared() {
    LevelSettings settings;
    settings.prepare = false;
    return settings;
}

TEST(Construction, BuildsAndPrintsTheGrid) {
    BoardFixture f;
    ASSERT_TRUE(f.build(R"(
        r  y  b  g
        g  b  rH y
        Sy #  .  b*
    )")) << f.lastError();
    // The comparison is exact, so spacing counts: each cell but the last in a row is padded to two
    // characters plus a space, and the indentation of the input is gone. Default settings are
    // used, so the start sequence is already over when build() returns.
    EXPECT_EQ(f.print(), "r  y  b  g\ng  b  rH y\nSy #  .  b*\n");
    EXPECT_TRUE(f.board()->ready);
    EXPECT_EQ(f.board()->getTurnState(), Board::StatePlay);
}

TEST(Construction, GeometryFollowsTheScaleTable) {
    BoardFixture f;
    ASSERT_TRUE(f.build("? ? ? ?\n? ? ? ?\n? ? ? ?\n? ? ? ?\n? ? ? ?\n", unprepared()))
        << f.lastError();
    Board& b = *f.board();
    EXPECT_FLOAT_EQ(b.pieceScale, 1.4f);
    EXPECT_NEAR(b.cellSize.width, 110.6f, 1e-4);
    // The origin is the centre of cell (0, 0), with the grid centred on zero. Four columns put it
    // (4 - 1) / 2 = 1.5 cells to the left and five rows put it (5 - 1) / 2 = 2 cells up, because y
    // grows upwards while rows count downwards. Column 3 is then at -1.5 + 3 = 1.5 cells.
    EXPECT_NEAR(b.origin.x, -1.5f * 110.6f, 1e-3);
    EXPECT_NEAR(b.origin.y, 2.0f * 110.6f, 1e-3);
    EXPECT_NEAR(b.getCellCenter(4, 3).x, 1.5f * 110.6f, 1e-3);
}

TEST(Construction, TouchesMapToCellsTruncatingTowardsZero) {
    BoardFixture f;
    ASSERT_TRUE(f.build("r y b\ng # p\n", unprepared())) << f.lastError();
    Board& b = *f.board();
    const engine::Vec2 top = b.getCellCenter(0, 1);
    const float h = b.cellSize.height;
    IntVec2 pos;
    // Measured in cells from the top edge of row 0, this point is at 0.5 - 1.4 = -0.9, which
    // truncates to 0 and still hits the row. At 1.5 cells above the centre the value is -1.0, so
    // the touch is outside. Rounding down instead would end the row at its real edge.
    EXPECT_TRUE(b.getInBoardPos({top.x, top.y + 1.4f * h}, &pos));
    EXPECT_EQ(pos, (IntVec2{0, 1}));
    EXPECT_FALSE(b.getInBoardPos({top.x, top.y + 1.5f * h}, &pos));
    // A failed lookup overwrites the position from the previous call with row -1, so a stale cell
    // cannot be read from it.
    EXPECT_EQ(pos.row, -1);
    EXPECT_TRUE(b.getInBoardPos({top.x + 0.49f * b.cellSize.width, top.y - 0.49f * h}, &pos));
    EXPECT_EQ(pos, (IntVec2{0, 1}));
    // A hole lies within the grid but has no cell to touch, so it answers null just as a point
    // outside does.
    const engine::Vec2 hole = b.getCellCenter(1, 1);
    EXPECT_EQ(b.getTouchCell(hole.x, hole.y), nullptr);
    EXPECT_EQ(b.getTouchCell(top.x, top.y), f.cell(0, 1));
    EXPECT_EQ(b.getTouchCell(top.x, top.y + 1.5f * h), nullptr);
}

TEST(Construction, NeighbourLinksStopAtTheUsedArea) {
    BoardFixture f;
    ASSERT_TRUE(f.build("r y b\ng b p\n", unprepared())) << f.lastError();
    EXPECT_EQ(f.cell(0, 0)->right, f.cell(0, 1));
    EXPECT_EQ(f.cell(0, 0)->down, f.cell(1, 0));
    EXPECT_EQ(f.cell(0, 0)->up, nullptr);
    EXPECT_EQ(f.cell(0, 2)->right, nullptr);
    EXPECT_EQ(f.cell(1, 1)->down, nullptr);
    EXPECT_EQ(f.cell(1, 1)->board, f.board());
    // Only cells sharing a side are neighbours. A diagonal pair is not, and for the same reason
    // getDirection() below answers None for it.
    EXPECT_TRUE(f.cell(0, 0)->isNeighbor(f.cell(1, 0)));
    EXPECT_FALSE(f.cell(0, 0)->isNeighbor(f.cell(1, 1)));
    // The direction leads from the first cell to the second, so swapping the arguments would turn
    // Up into Down.
    EXPECT_EQ(f.board()->getDirection(f.cell(1, 1), f.cell(0, 1)), Direction::Up);
    EXPECT_EQ(f.board()->getDirection(f.cell(1, 1), f.cell(1, 0)), Direction::Left);
    EXPECT_EQ(f.board()->getDirection(f.cell(0, 0), f.cell(1, 1)), Direction::None);
}

TEST(Construction, PortalEndsArePairs) {
    BoardFixture f;
    ASSERT_TRUE(f.build(R"(
        10:1  y     b
        g     b     p
        y     100:2 20:3
    )",
                        unprepared()))
        << f.lastError();
    // The 10 and the 100 are the two ends of one portal. The numbers after the colon differ
    // between them and play no part in the pairing. The link must be set on both cells.
    EXPECT_EQ(f.cell(0, 0)->holePair, f.cell(2, 1));
    EXPECT_EQ(f.cell(2, 1)->holePair, f.cell(0, 0));
    EXPECT_EQ(f.cell(2, 2)->holePair, nullptr);  // portal 2 has no other end
    EXPECT_EQ(f.cell(1, 1)->holePair, nullptr);
}

TEST(Construction, SourcesGetAFeederInRowMajorOrder) {
    BoardFixture f;
    ASSERT_TRUE(f.build("Sr S? y\ng b p\n", unprepared())) << f.lastError();
    // The order in the sources list is compared with the cells one by one, so a feeder that exists
    // but is attached to the wrong cell fails as well.
    ASSERT_EQ(f.board()->sources.count(), 2);
    EXPECT_EQ(f.cell(0, 0)->source, f.board()->sources[0]);
    EXPECT_EQ(f.cell(0, 1)->source, f.board()->sources[1]);
    EXPECT_EQ(f.cell(0, 2)->source, nullptr);
}

// Lists the type ids of a cell's overlays in their stored order. The tests compare whole vectors,
// so a missing, extra or swapped overlay fails.
std::vector<std::int32_t> fixedKinds(const Cell* cell) {
    std::vector<std::int32_t> kinds;
    for (const CandySprite* piece : cell->fixedPieces) {
        kinds.push_back(idValue(piece->getType()));
    }
    return kinds;
}

TEST(Construction, OverlaysAreMadeInTheirOrderAndASeedGoesFirstOrBehindAJelly) {
    BoardFixture f;
    ASSERT_TRUE(f.build("rjs r*s y~ bW\ngJ* p& o rsw\n", unprepared())) << f.lastError();
    // The seed is 133. It is written last in both rjs and r*s, yet it ends up behind the jelly 139
    // in the first and in front of the frost 104 in the second.
    EXPECT_EQ(fixedKinds(f.cell(0, 0)), (std::vector<std::int32_t>{139, 133}));
    EXPECT_EQ(fixedKinds(f.cell(0, 1)), (std::vector<std::int32_t>{133, 104}));
    EXPECT_EQ(fixedKinds(f.cell(0, 2)), (std::vector<std::int32_t>{142}));
    EXPECT_EQ(fixedKinds(f.cell(1, 1)), (std::vector<std::int32_t>{141}));
    EXPECT_EQ(fixedKinds(f.cell(0, 3)), (std::vector<std::int32_t>{135}));
    EXPECT_EQ(fixedKinds(f.cell(1, 0)), (std::vector<std::int32_t>{140, 104}));
    EXPECT_EQ(fixedKinds(f.cell(1, 3)), (std::vector<std::int32_t>{133, 134}));
    // Each overlay kind hangs in a layer of its own, so the parent is checked apart from the order
    // within the cell.
    EXPECT_EQ(f.cell(0, 0)->fixedPieces[0]->getParent(), f.board()->jellyLayer);
    EXPECT_EQ(f.cell(0, 1)->fixedPieces[1]->getParent(), f.board()->frozenLayer);
    EXPECT_EQ(f.cell(0, 2)->fixedPieces[0]->getParent(), f.board()->snakeLayer);
    EXPECT_EQ(f.cell(1, 1)->fixedPieces[0]->getParent(), f.board()->wireLayer);
    // Overlays belong to the cell, not to the pieces the board moves.
    for (const CandySprite* piece : f.board()->pieces) {
        EXPECT_LT(idValue(piece->getType()), 133);
    }

    // The seed rule on its own: in front of anything but a jelly.
    Cell* cell = f.cell(1, 2);
    CandySprite* frost = f.cell(0, 1)->fixedPieces[1];
    CandySprite* seed = f.cell(0, 1)->fixedPieces[0];
    // The frost goes in first on purpose: plain appending would give 104, 133, so the expected
    // 133, 104 can only come from the seed moving to the front.
    cell->addFixed(frost);
    cell->addFixed(seed);
    EXPECT_EQ(fixedKinds(cell), (std::vector<std::int32_t>{133, 104}));
}

TEST(Construction, AMarkCoversItsAreaOnceAndMarksNoSecondTime) {
    BoardFixture f;
    ASSERT_TRUE(f.build(R"(
        ? ? ? ?         ? ?
        ? ? ? ?         ? ?
        ? ? ? 7000000:0 ? ?
        ? ? ? ?         1000000:0 ?
        ? ? ? ?         ? ?
        ? ? ? ?         ? ?
    )",
                        unprepared()))
        << f.lastError();
    Board& b = *f.board();
    // The second number, at (4, 4), lies inside the area that the first one covers from (2, 3), so
    // it must not create a mark of its own.
    ASSERT_EQ(b.marks.count(), 1);
    auto* mark = dynamic_cast<MarkCandySprite*>(b.marks[0]);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(idValue(mark->getType()), 125);
    EXPECT_EQ(mark->cells.count(), 12);
    EXPECT_EQ(mark->getParent(), b.markLayer);
    for (std::int32_t r = 0; r < 6; ++r) {
        for (std::int32_t c = 0; c < 6; ++c) {
            // Four rows by three columns starting at the cell that holds the number, which makes
            // the 12 cells counted above.
            const bool covered = r >= 2 && r <= 5 && c >= 3 && c <= 5;
            EXPECT_EQ(Board::markFindingMatrix[r][c], covered) << r << "," << c;
            // This includes (4, 4): it keeps the 7 of the covering mark although its own text
            // starts with 1.
            EXPECT_EQ(f.cell(r, c)->markType, covered ? 7 : 0) << r << "," << c;
        }
    }
    // Placed at the centre of its area.
    const engine::Vec2 centre = b.getCellCenter(3, 4);
    EXPECT_NEAR(mark->getPosition().x, centre.x, 1e-3);
    // Rows 2 to 5 have their middle at 3.5, half a cell below the centre of row 3. Down is
    // negative y, hence the subtraction.
    EXPECT_NEAR(mark->getPosition().y, centre.y - b.cellSize.height / 2, 1e-3);
}

TEST(Construction, TilesAlternateAndHolesGetNone) {
    BoardFixture f;
    ASSERT_TRUE(f.build("r y b\ng # p\n", unprepared())) << f.lastError();
    // Two rows of three cells less the one hole leave 5 tiles.
    EXPECT_EQ(f.board()->tileLayer->getChildrenCount(), 5u);
    for (const engine::Node* tile : f.board()->tileLayer->getChildren()) {
        EXPECT_EQ(tile->getOpacity(), 160);
    }
    EXPECT_EQ(f.board()->borderLayer->getChildrenCount(), 5u);
}

TEST(Construction, FillKeepsLargePiecesEmptyCellsAndCovers) {
    BoardFixture f;
    ASSERT_TRUE(f.build(R"(
        111 ?  -
        ?   ?  r$
        ?   y% K$
    )",
                        unprepared()))
        << f.lastError();
    Board& b = *f.board();
    CandySprite* large = f.piece(0, 0);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(idValue(large->getType()), 111);
    // The large piece is one object shared by the cells it covers. The question marks under it
    // must not be filled with random pieces, which would replace it there and raise the piece
    // count.
    EXPECT_EQ(f.piece(1, 1), large);
    EXPECT_EQ(f.piece(0, 1), large);
    EXPECT_EQ(f.piece(0, 2), nullptr);
    EXPECT_EQ(b.pieces.count(), 5);  // the 2 x 2 piece and four others around the empty cell
    CandySprite* packaged = f.piece(1, 2);
    EXPECT_EQ(packaged->wrapped, 1);
    ASSERT_NE(packaged->cover, nullptr);
    EXPECT_EQ(idValue(packaged->cover->getType()), 143);
    // The cover is linked twice: as a child node of the piece and through its owner pointer back
    // to it. Code that detaches or replaces a cover has to keep both in step.
    EXPECT_EQ(packaged->cover->getParent(), packaged);
    EXPECT_EQ(packaged->cover->owner, packaged);
    CandySprite* held = f.piece(2, 1);
    EXPECT_EQ(held->toothLayers, 3);
    ASSERT_NE(held->cover, nullptr);
    EXPECT_EQ(idValue(held->cover->getType()), 138);
}

TEST(Construction, RandomStartCellsNeverCompleteAThreeWithTheTwoAboveOrLeft) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        BoardFixture f;
        LevelSettings settings = unprepared();
        settings.seed = seed;
        settings.colors = 7;  // red, yellow, blue: the tightest choice the format allows
        ASSERT_TRUE(f.build(R"(
            y y r ?
            b b r ?
            r r ? ?
        )",
                            settings))
            << f.lastError();
        // Two reds lie to the left of this cell and two above it, so red, kind 1, would complete a
        // row and a column at once. With three colours an unrestricted draw would pick red about
        // once in three, so 40 seeds would hardly miss it.
        EXPECT_NE(f.kind(2, 2), 1) << "seed " << seed;
    }
}

TEST(Construction, ARandomFillHasNoReadyMatch) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        BoardFixture f;
        LevelSettings settings = unprepared();
        settings.seed = seed;
        // Odd seeds allow three colours and even seeds six, one per set bit (7 is 111, 63 is
        // 111111). Few colours make accidental matches far more likely.
        settings.colors = seed % 2 ? 7 : 63;
        std::string grid;
        for (int r = 0; r < 9; ++r) {
            grid += "? ? ? ? ? ? ? ? ?\n";
        }
        ASSERT_TRUE(f.build(grid, settings)) << f.lastError();
        Board& b = *f.board();
        // The kernel is composed once, after the fill, and then used for all 81 cells.
        b.composeMatchingKernel();
        for (std::int32_t r = 0; r < 9; ++r) {
            for (std::int32_t c = 0; c < 9; ++c) {
                // The flags are filled by reference, so they are declared inside the loop to start
                // as false for every cell. One kept from an earlier cell could report a match in
                // the wrong place.
                bool rubic = false, tbomb = false, xbomb = false, hline = false, vline = false,
                     fly = false, normal = false;
                b.isKernelMatching(r, c, rubic, tbomb, xbomb, hline, vline, fly, normal);
                EXPECT_FALSE(normal) << "seed " << seed << " at " << r << "," << c << "\n"
                                     << f.print();
            }
        }
    }
}

TEST(Construction, GoldBoardsJoinAtTheirTopAndBottomRows) {
    BoardFixture f;
    LevelSettings settings = unprepared();
    settings.targets = {{144, 1}};
    ASSERT_TRUE(f.build(std::vector<std::string>{"? ? ?\n? ? ?\n? ? ?\n", "? ? ?\n? ? ?\n? ? ?\n"},
                        settings))
        << f.lastError();
    // The target and the two boards together have to yield this level kind first; the border
    // checks below mean nothing without it.
    ASSERT_EQ(f.level()->kind, 1);
    // Beyond the top row counts as inside here, so Up is not outside. The diagonals follow the
    // side neighbour instead: column 0 has nothing to its left, so UpLeft is outside, while
    // UpRight follows column 1, which is inside. The bottom right cell below mirrors this.
    const BorderFlags top = boardBorderFlags(*f.board(), 0, 0);
    EXPECT_TRUE(top.outside[BorderFlags::UpLeft]);  // taken from the left, which is outside
    EXPECT_FALSE(top.outside[BorderFlags::Up]);
    EXPECT_FALSE(top.outside[BorderFlags::UpRight]);  // the right neighbour is inside
    const BorderFlags bottom = boardBorderFlags(*f.board(), 2, 2);
    EXPECT_FALSE(bottom.outside[BorderFlags::Down]);
    EXPECT_TRUE(bottom.outside[BorderFlags::DownRight]);
    EXPECT_FALSE(bottom.outside[BorderFlags::DownLeft]);

    BoardFixture single;
    ASSERT_TRUE(single.build("? ? ?\n? ? ?\n", unprepared())) << single.lastError();
    // The contrast: a lone board has nothing to join, so its top row is outside both straight up
    // and diagonally. Down stays inside because row 1 exists.
    const BorderFlags plain = boardBorderFlags(*single.board(), 0, 1);
    EXPECT_TRUE(plain.outside[BorderFlags::Up]);
    EXPECT_TRUE(plain.outside[BorderFlags::UpLeft]);
    EXPECT_FALSE(plain.outside[BorderFlags::Down]);
}

TEST(Construction, CornerPiecesFollowTheOutsideFlags) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(borderCornerImages(BorderCorner::TopLeft, true, true, true),
              V{"image/plist/tex_map/borders_7.png"});
    EXPECT_EQ(borderCornerImages(BorderCorner::BottomRight, true, true, false),
              V{"image/plist/tex_map/borders_6.png"});
    EXPECT_EQ(borderCornerImages(BorderCorner::BottomLeft, true, false, true),
              V{"image/plist/tex_map/borders_2.png"});
    // The answer is a list because one corner can need several images, three in this case, or none
    // at all, as further down. Callers have to loop over it and accept an empty one.
    EXPECT_EQ(borderCornerImages(BorderCorner::TopRight, true, false, false),
              (V{"image/plist/tex_map/interior_borders_9.png", "image/plist/tex_map/borders_6.png",
                 "image/plist/tex_map/borders_8.png"}));
    // The same three flags give an image for this corner but nothing for BottomLeft below, so the
    // corner itself decides as well, not only the flags.
    EXPECT_EQ(borderCornerImages(BorderCorner::TopRight, false, true, true),
              V{"image/plist/tex_map/cross_border_2.png"});
    EXPECT_EQ(borderCornerImages(BorderCorner::BottomLeft, false, true, true), V{});
    EXPECT_EQ(borderCornerImages(BorderCorner::TopLeft, false, false, false),
              V{"image/plist/tex_map/borders_5.png"});
    EXPECT_EQ(borderCornerImages(BorderCorner::TopLeft, false, true, false), V{});
}

TEST(Construction, PawsWiggleBeforeTheFirstTurnAndOnlyOnFishAndKeyLevels) {
    BoardFixture plain;
    ASSERT_TRUE(plain.build("r y b\ng b p\n", unprepared())) << plain.lastError();
    plain.board()->prepareBoard();
    // No time is advanced before this check: without a paw, the turn state is Play as soon as
    // prepareBoard() returns.
    EXPECT_EQ(plain.board()->getTurnState(), Board::StatePlay);

    BoardFixture paws;
    ASSERT_TRUE(paws.build("rP y b\ng bP$ p\n", unprepared())) << paws.lastError();
    CandySprite* paw = paws.piece(0, 0);
    paws.board()->prepareBoard();
    // The state stays Off while the paws move, and the time advanced below has to pass before the
    // player gets the board.
    EXPECT_EQ(paws.board()->getTurnState(), Board::StateOff);
    paws.advance(0.3f);
    // The scale is relative to pieceScale, not to 1, and has to return to exactly that value when
    // the wiggle ends.
    EXPECT_NEAR(paw->getScale(), paws.board()->pieceScale * 1.3f, 1e-3);
    EXPECT_NEAR(paw->getRotation(), -30.0f, 1e-3);
    EXPECT_EQ(paws.piece(1, 1)->getRotation(), 0.0f);  // a packaged paw stays still
    // With the 0.3 from before this makes 1.55 seconds in total, by which time the wiggle has
    // ended and the paw is upright again.
    paws.advance(1.25f);
    EXPECT_EQ(paws.board()->getTurnState(), Board::StatePlay);
    EXPECT_NEAR(paw->getRotation(), 0.0f, 1e-3);
    EXPECT_NEAR(paw->getScale(), paws.board()->pieceScale, 1e-3);

    BoardFixture drops;
    LevelSettings settings = unprepared();
    // The grid has a paw just as before, but this target makes it another sort of level, so Play
    // follows at once.
    settings.targets = {{106, 2}};
    ASSERT_TRUE(drops.build("rP y b\ng b p\n", settings)) << drops.lastError();
    drops.board()->prepareBoard();
    EXPECT_EQ(drops.board()->getTurnState(), Board::StatePlay);
}

TEST(Construction, LaterBoardsStartWithoutTheTutorialOrPaws) {
    BoardFixture f;
    LevelSettings settings = unprepared();
    // The last argument picks the second board, which has both a paw and a tutorial mark, the two
    // things that could hold up the start.
    ASSERT_TRUE(f.build(std::vector<std::string>{"rP y b\n", "rP y T1b\n"}, settings, 1))
        << f.lastError();
    EXPECT_TRUE(f.board()->hasTutorial);
    f.board()->prepareBoard();
    // Without a large door to come through, the board is the player's at once.
    EXPECT_EQ(f.board()->getTurnState(), Board::StatePlay);
    // The board still knows that it has a tutorial, but preparing it must not create the layer
    // that shows one.
    EXPECT_EQ(f.board()->tutorialLayer, nullptr);
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

TEST(Construction, GroundImagesByCell) {
    EXPECT_EQ(tileImage(0, 0), "image/plist/tex_map/tile_top.png");
    EXPECT_EQ(tileImage(2, 1), "image/plist/tex_map/tile_bottom1.png");
    EXPECT_EQ(conveyorImage(1), "image/plist/figures/mover_1.png");
    EXPECT_EQ(conveyorImage(9), "image/plist/figures/mover_2_ccw.png");
    EXPECT_EQ(conveyorImage(12), "image/plist/figures/mover_2.png");
    EXPECT_EQ(conveyorImage(0), "");
    // Types 1 to 12 lie inside the range, and the values next to it on both sides answer an empty
    // name instead of failing.
    EXPECT_EQ(conveyorImage(13), "");

    // These cells are on no board and have no links. They differ only in row and column, so
    // wayImage() has to work out the side of a neighbour from the positions.
    Cell cell;
    cell.initWithValue(3, 3, 0, 0);
    Cell left, right, above;
    left.initWithValue(3, 2, 0, 0);
    right.initWithValue(3, 4, 0, 0);
    above.initWithValue(2, 3, 0, 0);
    cell.wayType = 2;
    EXPECT_EQ(wayImage(cell, nullptr, nullptr), "image/plist/figures/way_left_bottom.png");
    // A straight way takes its shape from its two neighbours. With none there is nothing to draw,
    // with both it runs through, and with one it becomes an end piece named after the side where
    // that neighbour lies, whichever argument it was passed in.
    cell.wayType = 6;
    EXPECT_EQ(wayImage(cell, nullptr, nullptr), "");
    EXPECT_EQ(wayImage(cell, &left, &right), "image/plist/figures/way_left_right.png");
    EXPECT_EQ(wayImage(cell, nullptr, &left), "image/plist/figures/way_start_left.png");
    EXPECT_EQ(wayImage(cell, nullptr, &right), "image/plist/figures/way_start_right.png");
    EXPECT_EQ(wayImage(cell, &right, nullptr), "image/plist/figures/way_start_right.png");
    cell.wayType = 5;
    EXPECT_EQ(wayImage(cell, &above, nullptr), "image/plist/figures/way_start_top.png");
    EXPECT_EQ(wayImage(cell, nullptr, &above), "image/plist/figures/way_start_top.png");
    // Type 0 is no way at all, so the neighbours must not bring up an image.
    cell.wayType = 0;
    EXPECT_EQ(wayImage(cell, &left, &right), "");
}

TEST(Construction, ConveyorTypeOfACell) {
    BoardFixture f;
    ASSERT_TRUE(f.build("r 3000:1 y\n# g b\n", unprepared())) << f.lastError();
    // The type is the thousands digit of the cell's number: 3000 gives 3. A plain cell, a hole and
    // a null cell all answer 0, so callers need no check of their own.
    EXPECT_EQ(f.board()->getCellCType(f.cell(0, 1)), 3);
    EXPECT_EQ(f.board()->getCellCType(f.cell(0, 0)), 0);
    EXPECT_EQ(f.board()->getCellCType(f.cell(1, 0)), 0);
    EXPECT_EQ(f.board()->getCellCType(nullptr), 0);
    // Only the conveyor cell puts an image on the ground layer.
    EXPECT_EQ(f.board()->groundLayer->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace boardtest
