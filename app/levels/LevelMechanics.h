#pragma once

#include <string>
#include <vector>

class Level;

// The board features a level uses ("sources", "portals", "HLine", ...), in a fixed order,
// read from its decoded cells inside each board's used area.
std::vector<std::string> levelMechanics(const Level& level);

// A short text for one cell's overlays and ground features, "" when it has none.
std::string cellFeatures(const Level& level, int row, int col, int board);
