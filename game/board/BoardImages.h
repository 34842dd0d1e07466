#pragma once

#include <cstdint>
#include <string_view>

class Cell;

// The frame names of the board's ground drawings, chosen by cell.

// The tile under cell (row, col): the two tile images alternate like a chessboard.
std::string_view tileImage(std::int32_t row, std::int32_t col);
// The conveyor piece of type 1-12; "" for 0 or an unknown type.
std::string_view conveyorImage(std::int32_t conveyorType);
// The way piece of `cell` (its wayType): the corners have one image each; a straight piece
// (5 vertical, 6 horizontal) shows a start or a through image by the way's previous and
// next cells, and nothing when it has neither. "" when the cell has no way.
std::string_view wayImage(const Cell& cell, const Cell* previous, const Cell* next);
