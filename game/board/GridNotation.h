#pragma once

// The ASCII board notation that tests and level sources share: one token per cell, one
// line per board row, each token standing for the two level-file numbers of its cell (the
// cell code and the piece code, docs/level-format.md).
//
//     [prefixes] piece [suffixes]        or        cellCode:pieceCode
//
// The raw form gives the two numbers directly, for anything the short form has no letter
// for (portals, conveyors, marks, ...): `10:1` is a red candy on portal entry 1.
//
// Prefixes (cell kinds; any order, each at most once):
//     S      candy source (cell code units digit 5)
//     E      drop-item exit (units digit 4)
//     T<n>   tutorial cell with index n (0-9); n > 0 is a cell the player may touch
//     W<n>   way cell of the fox's track, type n (1-6): 1 right and down, 2 left and
//            down, 3 left and up, 4 right and up, 5 up and down, 6 left and right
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

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gridnotation {

// The two level numbers of one cell.
struct CellCodes {
    std::int32_t cellCode = 0;
    std::int32_t pieceCode = 0;
    friend bool operator==(const CellCodes&, const CellCodes&) = default;
};

// A grid in the notation, decoded. `error` names the first bad token (row, column and
// text) and leaves `cells` empty.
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

// The letters of a piece id in the notation ("r", "bV", "yCv", "@", "D2", "92", ...);
// `orientation` is a cannon's facing digit (0 right, 1 down, 2 left, 3 up).
std::string pieceLetters(std::int32_t id, std::int32_t orientation = 0);
// The shortest token that parses back to exactly `codes`: the short form when it says
// everything the numbers say, else the raw `cellCode:pieceCode`.
std::string formatCodes(const CellCodes& codes);

}  // namespace gridnotation
