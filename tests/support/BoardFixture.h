#pragma once

// Boards for tests, written as small ASCII grids, so a scenario reads like the rule it
// checks:
//
//     BoardFixture f;
//     ASSERT_TRUE(f.build(R"(
//         r  r  y  b
//         g  b  r  y
//         y  g  b  g
//     )")) << f.lastError();
//     f.drag(1, 2, Direction::Up);      // the red of row 1 swaps with the yellow above it
//     ASSERT_TRUE(f.runUntilRest());
//     std::cout << f.print();
//
// The grid notation
// -----------------
// One line per board row (blank lines and the indentation around the grid are ignored),
// one whitespace-separated token per cell, left to right. A token is
//
//     [prefixes] piece [suffixes]        or        cellCode:pieceCode
//
// where the raw form `cellCode:pieceCode` gives the two level-file numbers of the cell
// directly (docs/level-format.md), for anything the short form has no letter for
// (portals, conveyors, ways, marks, cannons with more digits...): `10:1` is a red candy on
// portal entry 1, `100:150` an empty portal exit 1, `3000000:0` a random candy anchoring a
// 2 x 2 mark.
//
// Prefixes (cell kinds; any order, each at most once):
//     S      candy source (cell code units digit 3)
//     E      drop-item exit (units digit 4)
//     T<n>   tutorial cell with index n (0-9); n > 0 is a cell the player may touch
//     W<n>   way cell of the fox's track, type n (1-6): open on two sides, 1 right and
//            down, 2 left and down, 3 left and up, 4 right and up, 5 up and down (a
//            vertical piece of track), 6 left and right (a horizontal one)
//
// Pieces:
//     r y b g p o    plain candies of colour 1-6 (red, yellow, blue, green, purple, orange)
//     ?              a random colour that makes no ready match (piece code 0)
//     -              no piece (piece code 150)
//     #              a hole pieces do not fall through (a whole token, no prefix/suffix)
//     .              a hole pieces fall through (a whole token)
//     <colour>H      horizontal line special (11-16)        e.g. rH
//     <colour>V      vertical line special (21-26)          e.g. bV
//     <colour>T      TBomb (31-36)
//     <colour>L      LBomb (41-46)
//     <colour>F      fly (51-56)
//     <colour>P      paw (61-66)
//     <colour>X      flux (81-86)
//     <colour>C[f]   cannon (71-76), facing f: > right (default), v down, < left, ^ up
//     @              colour bomb (91)
//     K              key (110)
//     D[n]           drop item n = 1-4 (106-109), D alone is D1
//     F              fox (127)                  Q   treasure (128)
//     [              small destination door (129: a stage of the track begins)
//     ]              small source door (130: a stage ends)
//     {              large destination door (131, 2 x 2 from this top-left cell)
//     }              large source door (132, 2 x 2 from this top-left cell)
//     <number>       any piece id 0-143 on an ordinary cell, e.g. 92 (a block)
//
// Suffixes (overlays of the cell or covers of its piece; any order):
//     *   frozen cell            &   chains              ~   snake
//     $   piece in a package     %   piece in a holder
//     j   jelly 139              J   jelly 140
//     s   seed                   w   garden 134          W   garden 135
//
// Examples: `Sr` a source cell holding a red candy, `b*` a frozen blue, `K$` a packaged key,
// `T1g` a touchable tutorial cell with a green candy, `ED2` a drop item 2 on an exit,
// `W6F` the fox on a horizontal piece of track, `W3Q` the treasure on a corner of it.
//
// `print()` writes the live board back in the same notation (one row per line, tokens
// padded to one width, rows ending in '\n'): holes, prefixes and overlays come from the
// cells, pieces from `Board::getCandy` (a 2 x 2 piece prints on each of its cells), a
// piece id without a letter as its number, an empty cell as `-`. Parsing a printed grid
// gives the same board back except for what the short form cannot say (portals,
// conveyors, marks, a random `?` prints as the colour it became).
//
// Levels are built through the real level reader (`Level::create` on a JSON level object
// made from the grids and `LevelSettings`), so a grid the level format rejects fails
// `build` with the reader's messages in `lastError()`.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "game/board/Direction.h"
#include "game/board/Level.h"

namespace engine {
class HeadlessApp;
class Scene;
}  // namespace engine
class Board;
class CandySprite;
class Cell;
class TargetBar;

namespace boardtest {

// The level settings around the grids; the defaults make an ordinary level of kind 0.
struct LevelSettings {
    std::int32_t moves = 20;
    // The level file's "color" bit set: bit c - 1 allows colour c.
    std::int32_t colors = 63;
    std::array<std::int32_t, 6> weights = {1, 1, 1, 1, 1, 1};
    // Up to two (id, count) targets; the level kind follows from them (144 gold -> 1, ...).
    std::vector<Level::Target> targets = {{1, 50}};
    std::array<std::int32_t, 3> scores = {1000, 2000, 3000};
    // 0, or 61 for one paw in ten from the sources.
    std::int32_t candySource = 0;
    // Math::seed before the board is built, so the fill and every later draw repeat.
    unsigned seed = 1;
    // Run the start sequence (prepareBoard) and the frames until the player may swap.
    bool prepare = true;
};

// The two level numbers of one cell.
struct CellCodes {
    std::int32_t cellCode = 0;
    std::int32_t pieceCode = 0;
    friend bool operator==(const CellCodes&, const CellCodes&) = default;
};

// A grid in the notation above, decoded. `error` names the first bad token (row, column
// and text) and leaves `cells` empty.
struct ParsedGrid {
    std::vector<std::vector<CellCodes>> cells;  // [row][col]
    std::string error;
    bool ok() const { return error.empty() && !cells.empty(); }
    std::int32_t rows() const { return static_cast<std::int32_t>(cells.size()); }
    std::int32_t cols() const {
        return cells.empty() ? 0 : static_cast<std::int32_t>(cells[0].size());
    }
};

// Decodes one token; false (and `out` untouched) for a token the notation does not know.
bool parseToken(std::string_view token, CellCodes* out);
// Decodes a whole grid; rows must all have the same number of tokens, at most 9 x 9.
ParsedGrid parseGrid(std::string_view text);
// The text of one level object holding these boards (for tests that want the JSON).
std::string levelJson(const std::vector<ParsedGrid>& boards, const LevelSettings& settings);
// The notation of one cell of a live board (see print()).
std::string formatCell(const Board& board, std::int32_t row, std::int32_t col);
// The whole board in the notation.
std::string formatBoard(const Board& board);

// Owns a headless engine, the level and the board built from a grid, and drives the board
// by touches and frames. One per test (the engine harness is one per process at a time).
class BoardFixture {
public:
    BoardFixture();
    ~BoardFixture();
    BoardFixture(const BoardFixture&) = delete;
    BoardFixture& operator=(const BoardFixture&) = delete;

    // Builds a one-board level from `grid` and shows board 0 in a running scene with a
    // target bar. Answers false with the reason in lastError() when the grid or the level
    // is refused or the board does not initialise.
    bool build(std::string_view grid, const LevelSettings& settings = {});
    // Several boards in one level (played one after the other); shows `boardIndex`.
    bool build(const std::vector<std::string>& grids, const LevelSettings& settings,
               std::int32_t boardIndex = 0);
    const std::string& lastError() const { return error_; }
    // Builds the grid without the start sequence: the board stays off (state 0) and
    // nothing resolves until a test says so. A refused grid fails the test.
    void buildStill(std::string_view grid, LevelSettings settings = {});
    // The play flags of GameState back to a game that runs (not paused, ended or in bonus
    // time); they are process-wide and outlive a test.
    static void resetFlags();

    Board* board() const { return board_; }
    Level* level() const { return level_.get(); }
    engine::HeadlessApp& app() { return *app_; }
    engine::Scene* scene() const { return scene_; }
    TargetBar* targetBar() const { return targetBar_; }

    // ----- cells and pieces
    Cell* cell(std::int32_t row, std::int32_t col) const;
    CandySprite* piece(std::int32_t row, std::int32_t col) const;
    // The id of the piece on the cell as a number (0 when there is none).
    std::int32_t kind(std::int32_t row, std::int32_t col) const;
    // The design point (what a touch reports) of the centre of cell (row, col).
    engine::Vec2 cellPoint(std::int32_t row, std::int32_t col) const;
    // The design size of one cell.
    float cellWidth() const;

    // ----- input, each followed by one frame
    // Touch began at the centre of the cell; answers whether the board claimed the touch.
    bool touchBegan(std::int32_t row, std::int32_t col);
    // The claimed finger moves to the cell centre + `cells` cell widths towards `dir`.
    void touchMoved(std::int32_t row, std::int32_t col, Direction dir, float cells = 1.0f);
    // The finger moves to an exact design point.
    void touchMovedTo(engine::Vec2 point);
    void touchEnded();
    // Began and ended on the cell, one frame apart.
    void tap(std::int32_t row, std::int32_t col);
    // Began on the cell, one move of `cells` cell widths towards `dir`, ended; answers
    // whether the touch was claimed.
    bool drag(std::int32_t row, std::int32_t col, Direction dir, float cells = 1.0f);

    // ----- time
    void step(std::int32_t frames = 1);
    void advance(float seconds);
    // Steps frames until the board has been at rest for several frames in a row (every
    // piece idle or reserved, no queued group, nothing in flight, no hold time or drop
    // block, not in the animating state, every extra condition true), at most
    // `maxSeconds` of simulated time; answers whether it came to rest.
    bool runUntilRest(float maxSeconds = 30.0f);
    // The instantaneous part of that test.
    bool atRest() const;
    // An extra condition for atRest (later rules: flights, hold times...); all must hold.
    void addRestCondition(std::function<bool(const Board&)> condition);

    // ----- output
    std::string print() const;

private:
    void resetWorld();
    bool buildLevel(const std::vector<std::string>& grids, const LevelSettings& settings);
    bool showBoard(std::int32_t boardIndex, const LevelSettings& settings);

    std::unique_ptr<engine::HeadlessApp> app_;
    std::unique_ptr<Level> level_;
    engine::Scene* scene_ = nullptr;
    Board* board_ = nullptr;
    TargetBar* targetBar_ = nullptr;
    std::string error_;
    bool touching_ = false;
    engine::Vec2 touchPoint_;
    std::vector<std::function<bool(const Board&)>> restConditions_;
};

// For TEST_F: a test case that owns one fixture.
class BoardTest : public ::testing::Test, public BoardFixture {};

}  // namespace boardtest
