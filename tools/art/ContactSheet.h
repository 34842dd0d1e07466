#pragma once

#include <string>

#include "tools/art/FrameTable.h"

namespace art {

// A review picture of the frames of one sheet (or of all, for an empty sheet name): each
// frame at its full size on a checkered tile, captioned, in a grid. For looking at the art,
// not used by the game.
void writeContactSheet(const FrameTable& table, const std::string& sheet, const std::string& file);

}  // namespace art
