#include "tools/art/ShelfPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace art {

namespace {

int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) {
        p *= 2;
    }
    return p;
}

// Places the boxes (in the given order) on shelves of the given width; answers the used height.
int placeOnShelves(std::vector<PackBox>& boxes, const std::vector<size_t>& order, int width,
                   int padding) {
    int x = padding;
    int y = padding;
    int shelfHeight = 0;
    for (size_t i : order) {
        PackBox& b = boxes[i];
        if (x + b.width + padding > width && x > padding) {
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        b.x = x;
        b.y = y;
        x += b.width + padding;
        shelfHeight = std::max(shelfHeight, b.height);
    }
    return y + shelfHeight + padding;
}

}  // namespace

PackResult packShelves(std::vector<PackBox>& boxes, int padding) {
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return boxes[a].height > boxes[b].height; });

    long area = 0;
    int widest = 1;
    for (const PackBox& b : boxes) {
        area += long(b.width + padding) * (b.height + padding);
        widest = std::max(widest, b.width + 2 * padding);
    }
    // Start near a square and widen until the texture is no taller than twice its width.
    int width = nextPowerOfTwo(std::max(widest, int(std::sqrt(double(area)))));
    int height = placeOnShelves(boxes, order, width, padding);
    while (height > 2 * width) {
        width *= 2;
        height = placeOnShelves(boxes, order, width, padding);
    }
    return {width, nextPowerOfTwo(height)};
}

}  // namespace art
