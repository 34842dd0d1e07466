#pragma once

#include <cstdint>
#include <string>

class Board;

namespace vellomar::app {

// The board as text, one line per row and one four-character field per cell, for the
// headless play and for tests. A plain candy is its colour's letter (r y b g p o); a
// coloured special adds its mark to the letter: "-" horizontal line, "|" vertical line,
// "T" and "L" bombs, "F" flying, "P" paw, "C" cannon, "X" flux. The colour bomb is "*",
// a key "K"; other pieces show their number. "." is a cell without a piece, "#" a hole.
std::string boardText(const Board& board);

// One cell's token as described above (without the padding).
std::string pieceToken(std::int32_t id);

// The legend printed once before the first board.
const char* boardTextLegend();

}  // namespace vellomar::app
