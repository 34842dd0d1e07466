#pragma once

#include <rapidjson/document.h>

#include "game/board/Level.h"
#include "game/board/LevelProblems.h"

// What the level checker finds in levels that load: designs the board cannot play as drawn
// (errors) and designs that play but cannot be won or make no sense (warnings). The loader
// does not refuse these; the board stays safe on them (bounded falls, pieces that cannot
// move stay), and the checker tells the designer.
namespace leveldesign {

// Pieces that would fall round in a circle through portals, conveyors running under a
// 2 x 2 piece.
void reviewErrors(const Level& level, LevelProblems& errors);

// Whether the empty cell (row, col) of `board`, fed through its portal and then from above
// cell by cell, would be fed from itself: pieces would fall round in a circle. The drop
// does not follow such a portal.
bool feedsItself(const Level& level, int board, int row, int col);

// No moves, boards without a playable or refillable cell, portals without a partner.
void reviewWarnings(const Level& level, LevelProblems& warnings);

// Keys that appear twice in one object anywhere under `value`: only the first is read.
void reviewDuplicateKeys(const rapidjson::Value& value, LevelProblems& warnings);

}  // namespace leveldesign
