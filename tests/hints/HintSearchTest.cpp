// The move search behind the hint and the no-move check: which swap it finds first, what
// counts as a move, and that looking changes nothing.
#include <random>

#include "HintTestSupport.h"

namespace hinttest {
namespace {

// No swap of these makes three in a line or a square: every row and every column
// alternates two colours.
constexpr const char* kNoMoves = R"(
    r g r g
    b y b y
    r g r g
    b y b y
)";

using HintSearch = HintTest;

TEST_F(HintSearch, FindsTheFirstMoveInReadingOrder) {
    // Two moves: yellow (0, 1) down into the reds of row 0, and the greens of row 3.
    buildStill(R"(
        r y r b
        g r g y
        b o b o
        g p g o
        o g p y
    )");
    ASSERT_TRUE(board()->canBeShowHint());
    EXPECT_EQ(board()->hintPiece, piece(0, 1));
    EXPECT_EQ(board()->hintTarget, piece(1, 1));
}

TEST_F(HintSearch, PrefersDownOverRightForOneCell) {
    // Yellow (0, 1) makes a line both going down (reds of row 0) and going right (yellows
    // of column 2).
    buildStill(R"(
        r y r b
        g r y o
        b o y p
    )");
    ASSERT_TRUE(board()->canBeShowHint());
    EXPECT_EQ(board()->hintPiece, piece(0, 1));
    EXPECT_EQ(board()->hintTarget, piece(1, 1));
}

TEST_F(HintSearch, ASquareIsAsGoodAsALine) {
    // Blue (1, 1) going down lets a red complete the square of reds in columns 1-2; the
    // swaps that make lines come later in reading order.
    buildStill(R"(
        g r r o
        y b r g
        g r o o
    )");
    ASSERT_TRUE(board()->canBeShowHint());
    EXPECT_EQ(board()->hintPiece, piece(1, 1));
    EXPECT_EQ(board()->hintTarget, piece(2, 1));
}

// On random boards the search agrees with a referee that tries every swap of plain
// candies from first principles, and the looking leaves the board exactly as it was.
TEST_F(HintSearch, AgreesWithTheRefereeOnRandomBoards) {
    // Small boards of six colours often have no move; larger ones of four nearly always do.
    constexpr const char* kSmall = "? ? ? ?\n? ? ? ?\n? ? ? ?\n";
    constexpr const char* kLarge =
        "? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n";
    int withMove = 0;
    int withoutMove = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        boardtest::LevelSettings settings;
        settings.seed = seed;
        settings.colors = seed % 2 ? 63 : 15;
        buildStill(seed % 2 ? kSmall : kLarge, settings);
        SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + print());
        const std::optional<Move> expected = firstMove(coloursOf(*this));
        const std::string before = print();
        const bool found = board()->canBeShowHint();
        EXPECT_EQ(print(), before);
        EXPECT_TRUE(board()->explosionGroups.empty());
        ASSERT_EQ(found, expected.has_value());
        if (!found) {
            ++withoutMove;
            EXPECT_EQ(board()->hintPiece, nullptr);
            continue;
        }
        ++withMove;
        EXPECT_EQ(board()->hintPiece, piece(expected->from.row, expected->from.col));
        EXPECT_EQ(board()->hintTarget, piece(expected->to.row, expected->to.col));
    }
    // Both answers were exercised.
    EXPECT_GT(withMove, 0);
    EXPECT_GT(withoutMove, 0);
}

// The first swap `canSwapCandies` allows, trying every cell and direction in the
// search order: what the search must find, however it gets there.
std::optional<Move> firstAllowedSwap(Board& board) {
    for (std::int32_t r = 0; r < board.rows; ++r) {
        for (std::int32_t c = 0; c < board.cols; ++c) {
            if (!board.getCell(r, c) || !board.getCandy(r, c)) {
                continue;
            }
            for (const Direction dir :
                 {Direction::Up, Direction::Left, Direction::Down, Direction::Right}) {
                CandySprite* other = nullptr;
                if (board.canSwapCandies({r, c}, dir, &other, false, false) > 0) {
                    return Move{{r, c}, {other->row, other->col}};
                }
            }
        }
    }
    return std::nullopt;
}

// Boards of every kind of piece and cover: the search answers exactly what trying every
// swap with the full check answers.
TEST_F(HintSearch, FindsWhatTryingEverySwapFinds) {
    const std::vector<std::string> pool = {"r",  "y",  "b",  "g",  "p",  "o",  "r",  "y",  "b",
                                           "g",  "r$", "y%", "b&", "g*", "rj", "rH", "yV", "bT",
                                           "gL", "pF", "@",  "K",  "K$", "rP", "92", "#",  "-"};
    std::mt19937 random(5);
    int built = 0;
    int found = 0;
    for (int round = 0; round < 150; ++round) {
        std::string grid;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                grid += pool[random() % pool.size()] + (c < 4 ? " " : "\n");
            }
        }
        boardtest::LevelSettings settings;
        settings.prepare = false;
        if (!build(grid, settings)) {
            continue;  // a mix the level format refuses
        }
        ++built;
        SCOPED_TRACE(print());
        const std::optional<Move> expected = firstAllowedSwap(*board());
        ASSERT_EQ(board()->canBeShowHint(), expected.has_value());
        if (expected) {
            ++found;
            EXPECT_EQ(board()->hintPiece, piece(expected->from.row, expected->from.col));
            EXPECT_EQ(board()->hintTarget, piece(expected->to.row, expected->to.col));
        }
    }
    EXPECT_GT(built, 100);
    EXPECT_GT(found, 10);
    EXPECT_LT(found, built);
}

struct MoveCase {
    const char* name;
    const char* grid;
    bool move;
};

// Specials, the colour bomb and locked pieces on boards whose plain candies have no move;
// a move found is always the one of the top-left piece.
TEST_F(HintSearch, SpecialsCountAsMovesUnlessLocked) {
    const MoveCase cases[] = {
        {"nothing special", "r g r g\nb y b y\nr g r g\nb y b y", false},
        {"line next to a fly", "rH pF r g\nb y b y\nr g r g\nb y b y", true},
        {"two lines", "rH oV r g\nb y b y\nr g r g\nb y b y", true},
        {"bomb next to a fly", "oT pF r g\nb y b y\nr g r g\nb y b y", true},
        {"packaged line next to a fly", "rH$ pF r g\nb y b y\nr g r g\nb y b y", false},
        {"fly in a holder next to a line", "rH pF% r g\nb y b y\nr g r g\nb y b y", false},
        {"colour bomb next to a candy", "@ g r g\nb y b y\nr g r g\nb y b y", true},
        {"colour bomb next to a key", "@ K r g\nb$ y b y\nr g r g\nb y b y", true},
        {"colour bomb between packaged candies", "@ g$ r g\nb$ y b y\nr g r g\nb y b y", false},
        {"colour bomb between locked candies", "@ g% r g\nb$ y b y\nr g r g\nb y b y", false},
        // The chained yellow would let the reds of row 0 meet, but chains hold it.
        {"chained candy", "r y& r g\nb r b y\no g o g\nb y b y", false},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        buildStill(c.grid);
        EXPECT_EQ(board()->canBeShowHint(), c.move) << print();
        if (c.move) {
            EXPECT_EQ(board()->hintPiece, piece(0, 0));
        }
    }
}

TEST_F(HintSearch, NoMoveKeepsTheOlderHint) {
    buildStill(kNoMoves);
    board()->hintPiece = piece(2, 2);
    board()->hintTarget = piece(2, 3);
    EXPECT_FALSE(board()->canBeShowHint());
    EXPECT_EQ(board()->hintPiece, piece(2, 2));
    EXPECT_EQ(board()->hintTarget, piece(2, 3));
}

TEST_F(HintSearch, HolesAndEmptyCellsGiveNoMove) {
    // The yellow of row 1 would complete row 0, but a hole or an empty cell is in its way.
    for (const char* gap : {"#", "-"}) {
        SCOPED_TRACE(gap);
        buildStill(std::string("y y ") + gap + " o\nb r y g\n");
        EXPECT_FALSE(board()->canBeShowHint()) << print();
    }
    // Beside the empty cell the red of row 0 can still trade places with the last yellow.
    buildStill(R"(
        y  y  r  y
        #  r  -  o
        b  g  y  r
    )");
    ASSERT_TRUE(board()->canBeShowHint()) << print();
    EXPECT_EQ(board()->hintPiece, piece(0, 2));
    EXPECT_EQ(board()->hintTarget, piece(0, 3));
}

}  // namespace
}  // namespace hinttest
