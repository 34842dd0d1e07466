#pragma once

#include <vector>

namespace art {

// A box to place: its size in the texture (already swapped when the frame is stored turned).
struct PackBox {
    int width = 0;
    int height = 0;
    int x = 0;  // set by pack()
    int y = 0;
};

struct PackResult {
    int width = 0;   // texture width, a power of two
    int height = 0;  // texture height, a power of two
};

// Shelf packing: boxes go left to right on rows ("shelves") in order of decreasing height,
// a new shelf starting when the row is full. Ties keep the input order, so the layout is
// the same on every run. `padding` transparent pixels separate boxes so that filtering
// never bleeds one frame into its neighbour.
PackResult packShelves(std::vector<PackBox>& boxes, int padding);

}  // namespace art
