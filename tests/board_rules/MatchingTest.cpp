// Match detection: the kernel shapes of every cell and the groups started from them.

#include <gtest/gtest.h>

#include <string>

#include "game/board/Board.h"
#include "game/board/MatchKernels.h"
#include "game/candies/CandySprite.h"
#include "support/BoardFixture.h"

namespace boardtest {
namespace {

// Boards are built without the start sequence so nothing resolves on its own.
LevelSettings still() {
    LevelSettings settings;
    settings.prepare = false;
    return settings;
}

// The kernel flags of one cell as letters: R rubic, T tbomb, X xbomb, H hline, V vline,
// F fly, N normal ("" when none).
std::string flagsAt(std::int32_t r, std::int32_t c) {
    std::string text;
    text += isRubicKernel[r][c] ? "R" : "";
    text += isTBombKernel[r][c] ? "T" : "";
    text += isXBombKernel[r][c] ? "X" : "";
    text += isHLineKernel[r][c] ? "H" : "";
    text += isVLineKernel[r][c] ? "V" : "";
    text += isFlyKernel[r][c] ? "F" : "";
    text += isNormalKernel[r][c] ? "N" : "";
    return text;
}

// Every cell's flags, one row per line, "." for none.
std::string kernelMap(Board& board) {
    board.composeMatchingKernel();
    std::string text;
    for (std::int32_t r = 0; r < board.rows; ++r) {
        for (std::int32_t c = 0; c < board.cols; ++c) {
            const std::string flags = flagsAt(r, c);
            text += (c ? " " : "") + (flags.empty() ? std::string(".") : flags);
        }
        text += '\n';
    }
    return text;
}

struct KernelCase {
    const char* name;
    const char* grid;
    const char* kernels;
};

TEST(Matching, KernelShapesThroughEveryCell) {
    const KernelCase cases[] = {
        {"three in a row", "r r r y\ny b g b\n", "N N N .\n. . . .\n"},
        {"four in a column", "r y\nr b\nr g\nr b\n", "HN .\nHN .\nHN .\nHN .\n"},
        {"five in a row", "r r r r r\ny b g b y\n", "VN VN RVN VN VN\n. . . . .\n"},
        {"an L: tbomb at the corner", "r y b\nr b g\nr r r\n", "N . .\nN . .\nTN N N\n"},
        {"a T: xbomb at the crossing", "r r r\ny r b\ng r y\n", "N XN N\n. N .\n. N .\n"},
        {"a cross", "y r b\nr r r\ng r y\n", ". N .\nN XN N\n. N .\n"},
        {"a square", "r r y\nr r b\ny b g\n", "F F .\nF F .\n. . .\n"},
        {"keys run like colours", "K K K\ny b g\n", "N N N\n. . .\n"},
        {"keys make no squares", "K K y\nK K b\n", ". . .\n. . .\n"},
        {"a locked key still matches", "K K$ K\ny b g\n", "N N N\n. . .\n"},
        {"a locked red breaks the run", "r r$ r r\ny b g b\n", ". . . .\n. . . .\n"},
        {"a red in a holder breaks the run", "r r% r\ny b g\n", ". . .\n. . .\n"},
        {"a frozen red is no part of a match", "r r r*\ny b g\n", ". . .\n. . .\n"},
        {"a locked piece completes no square", "r r y\nr r$ b\n", ". . .\n. . .\n"},
        {"the colour bomb has no colour", "r @ r r r\ny b g b y\n", ". . N N N\n. . . . .\n"},
        {"a chained red still matches", "r r& r\ny b g\n", "N N N\n. . .\n"},
        {"specials match by colour", "r rH rF\ny b g\n", "N N N\n. . .\n"},
    };
    for (const KernelCase& c : cases) {
        BoardFixture f;
        ASSERT_TRUE(f.build(c.grid, still())) << c.name << ": " << f.lastError();
        EXPECT_EQ(kernelMap(*f.board()), c.kernels) << c.name;
    }
}

TEST(Matching, IsKernelMatchingOnlyAddsFlagsAndAnswersWhetherAnyIsSet) {
    BoardFixture f;
    ASSERT_TRUE(f.build("r r y\nb g b\n", still())) << f.lastError();
    bool rubic = true, tbomb = false, xbomb = false, hline = false, vline = false, fly = false,
         normal = false;
    EXPECT_TRUE(f.board()->isKernelMatching(0, 0, rubic, tbomb, xbomb, hline, vline, fly, normal));
    EXPECT_TRUE(rubic);  // left as it was
    EXPECT_FALSE(normal);
    rubic = false;
    EXPECT_FALSE(f.board()->isKernelMatching(0, 0, rubic, tbomb, xbomb, hline, vline, fly, normal));
    EXPECT_FALSE(f.board()->isKernelMatching(1, 2, rubic, tbomb, xbomb, hline, vline, fly, normal));
}

struct GroupCase {
    const char* name;
    const char* grid;
    IntVec2 start;
    std::int32_t members;
    ConvertTo convertTo;
    ExplosionReason reason;
};

TEST(Matching, GroupsTakeTheirShapeFromTheStartCell) {
    const GroupCase cases[] = {
        {"three", "r r r\ny b g\n", {0, 1}, 3, ConvertTo::ToNone, ExplosionReason::ByDefault},
        {"column of four",
         "r y\nr b\nr g\nr b\n",
         {0, 0},
         4,
         ConvertTo::ToHLine,
         ExplosionReason::ByMatch},
        {"row of four",
         "r r r r\ny b g b\n",
         {0, 3},
         4,
         ConvertTo::ToVLine,
         ExplosionReason::ByMatch},
        {"five from the middle",
         "r r r r r\ny b g b y\n",
         {0, 2},
         5,
         ConvertTo::ToRubic,
         ExplosionReason::ByMatch},
        {"L from the corner",
         "r y b\nr b g\nr r r\n",
         {2, 0},
         5,
         ConvertTo::ToLBomb,
         ExplosionReason::ByMatch},
        {"T from the crossing",
         "r r r\ny r b\ng r y\n",
         {0, 1},
         5,
         ConvertTo::ToTBomb,
         ExplosionReason::ByMatch},
        {"square", "r r y\nr r b\ny b g\n", {0, 0}, 4, ConvertTo::ToFly, ExplosionReason::ByMatch},
        {"keys", "K K K\ny b g\n", {0, 0}, 3, ConvertTo::ToNone, ExplosionReason::ByDefault},
        // A red touching the run only at a corner is not in the group.
        {"three and a diagonal neighbour",
         "r r r y\ny b y r\n",
         {0, 0},
         3,
         ConvertTo::ToNone,
         ExplosionReason::ByDefault},
        // A connected red outside every kernel is dropped, the rest stays.
        {"three and a stray",
         "r r r\nr b g\n",
         {0, 1},
         3,
         ConvertTo::ToNone,
         ExplosionReason::ByDefault},
        {"no kernel at the start",
         "r r y\nb g b\n",
         {0, 0},
         0,
         ConvertTo::ToNone,
         ExplosionReason::ByDefault},
        {"no piece", "r r r\ny - g\n", {1, 1}, 0, ConvertTo::ToNone, ExplosionReason::ByDefault},
    };
    for (const GroupCase& c : cases) {
        BoardFixture f;
        ASSERT_TRUE(f.build(c.grid, still())) << c.name << ": " << f.lastError();
        Board& b = *f.board();
        b.composeMatchingKernel();
        CandyList group;
        EXPECT_EQ(b.canBeBroken(c.start, &group), c.members) << c.name;
        EXPECT_EQ(group.convertTo, c.convertTo) << c.name;
        EXPECT_EQ(group.reason, c.reason) << c.name;
        if (c.members > 0) {
            EXPECT_EQ(group.candies[0], f.piece(c.start.row, c.start.col)) << c.name;
        }
    }
}

TEST(Matching, TheSearchSkipsPiecesThatAreNotIdle) {
    BoardFixture f;
    ASSERT_TRUE(f.build("r r r r\ny b g b\n", still())) << f.lastError();
    Board& b = *f.board();
    f.piece(0, 3)->state = CandyState::Moving;
    b.composeMatchingKernel();
    CandyList group;
    EXPECT_EQ(b.canBeBroken({0, 0}, &group), 3);
    EXPECT_FALSE(group.candies.contains(f.piece(0, 3)));
    f.piece(0, 3)->state = CandyState::Idle;
}

TEST(Matching, AGroupClearsItsCellsSoEachPieceServesOnce) {
    BoardFixture f;
    ASSERT_TRUE(f.build("r r r\ny b g\n", still())) << f.lastError();
    Board& b = *f.board();
    b.composeMatchingKernel();
    CandyList group;
    ASSERT_EQ(b.canBeBroken({0, 0}, &group), 3);
    b.resetKernelMatching(&group);
    CandyList again;
    EXPECT_EQ(b.canBeBroken({0, 1}, &again), 0);
    EXPECT_EQ(flagsAt(0, 2), "");
}

// The pass explodes what it finds; the conversions show which group it took first.
TEST(Matching, ThePassStartsEachGroupAtItsStrongestKernel) {
    struct PassCase {
        const char* name;
        const char* grid;
        IntVec2 anchor;
        std::int32_t becomes;
    };
    const PassCase cases[] = {
        {"four reds in a column: the top one becomes a red line",
         "r y\nr b\nr g\nr b\ny g\n",
         {0, 0},
         11},
        {"five in a row: the middle becomes the colour bomb",
         "r r r r r\ny b g b y\ng y b g b\n",
         {0, 2},
         91},
        {"an L: the corner becomes an LBomb", "r y b\nr b g\nr r r\ny g b\n", {2, 0}, 41},
        {"a T: the crossing becomes a TBomb", "r r r\ny r b\ng r y\nb y g\n", {0, 1}, 31},
        {"a square: the top-left becomes a fly", "r r y\nr r b\ny b g\n", {0, 0}, 51},
        // One group with an L corner at (0, 0) and a T crossing at (0, 2): the T sweep runs
        // first.
        {"T before L", "r r r r\nr y r b\nr g r y\ny b g b\n", {0, 2}, 31},
        // A row of four over a square: the line sweep runs before the square sweep.
        {"line before square", "r r r r\nr r y b\ny b g y\n", {0, 0}, 21},
        // A cross of five and three: the colour bomb first.
        {"five before a crossing", "y g r b y\nr r r r r\nb y r g b\n", {1, 2}, 91},
    };
    for (const PassCase& c : cases) {
        BoardFixture f;
        ASSERT_TRUE(f.build(c.grid, still())) << c.name << ": " << f.lastError();
        EXPECT_TRUE(f.board()->onAfterDrop()) << c.name;
        f.advance(1.0f);
        EXPECT_EQ(f.kind(c.anchor.row, c.anchor.col), c.becomes) << c.name << "\n" << f.print();
    }
}

TEST(Matching, ThePassFindsNothingOnAQuietBoard) {
    BoardFixture f;
    ASSERT_TRUE(f.build("r y r\ny r y\n", still())) << f.lastError();
    EXPECT_FALSE(f.board()->onAfterDrop());
    EXPECT_EQ(f.print(), "r y r\ny r y\n");
}

// A board found quiet is not read again until something a colour depends on is written:
// each write below turns the quiet board into one with a run of three reds in the top row,
// and the next pass must find it.
TEST(Matching, AQuietBoardIsReadAgainAfterAnyWriteAColourDependsOn) {
    struct Case {
        const char* what;
        const char* grid;
        void (*change)(BoardFixture&);
    };
    const Case cases[] = {
        {"a piece changes kind", "r r y\ny b g\n",
         [](BoardFixture& f) { f.piece(0, 2)->setPreType(f.piece(0, 0)->getType()); }},
        {"a frozen cell thaws", "r r r*\ny b g\n",
         [](BoardFixture& f) { f.board()->getCell(0, 2)->isFrozen = false; }},
        {"a package opens", "r r r$\ny b g\n", [](BoardFixture& f) { f.piece(0, 2)->wrapped = 0; }},
        {"two pieces change cells", "r r y\ny b r\n",
         [](BoardFixture& f) {
             CandySprite* yellow = f.piece(0, 2);
             CandySprite* red = f.piece(1, 2);
             yellow->row = 1;
             red->row = 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture f;
        ASSERT_TRUE(f.build(c.grid, still())) << f.lastError();
        ASSERT_FALSE(f.board()->composeMatchingKernel());
        ASSERT_FALSE(f.board()->composeMatchingKernel());  // the quiet answer, kept
        c.change(f);
        EXPECT_TRUE(f.board()->composeMatchingKernel());
        EXPECT_EQ(flagsAt(0, 0), "N");
        EXPECT_EQ(flagsAt(0, 2), "N");
    }
}

TEST(Matching, GroupsTouchingOnlyDiagonallyExplodeSeparately) {
    BoardFixture f;
    ASSERT_TRUE(f.build("r r r y\ny b g r\ng b y r\nb y b r\n", still())) << f.lastError();
    // Record what the pass hands over by watching which pieces leave the board.
    Board& b = *f.board();
    EXPECT_TRUE(b.onAfterDrop());
    f.advance(1.0f);
    for (IntVec2 cell : {IntVec2{0, 0}, IntVec2{0, 1}, IntVec2{0, 2}, IntVec2{1, 3}, IntVec2{2, 3},
                         IntVec2{3, 3}}) {
        EXPECT_EQ(f.piece(cell.row, cell.col), nullptr) << cell.row << "," << cell.col;
    }
    EXPECT_EQ(f.kind(0, 3), 2);
}

}  // namespace
}  // namespace boardtest
