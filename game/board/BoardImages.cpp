/*
 * Turns a cell's position, conveyor type or way type into the name of the image to draw for it.
 * Table lookups serve conveyors and way corners, while straight way pieces are chosen by comparing
 * the cell with its neighbours on the way. The views point at string literals, so they stay valid
 * after the call, and an empty view means there is nothing to draw.
 */
#include "game/board/BoardImages.h"

#include <array>

#include "game/board/Cell.h"

namespace {

// The index is the conveyor type and does not follow the number in the file name: type 2 is
// mover_3, type 12 is mover_2. Reordering the rows would change the pieces drawn.
constexpr std::array<std::string_view, 13> kConveyorImages = {
    "",
    "image/plist/figures/mover_1.png",
    "image/plist/figures/mover_3.png",
    "image/plist/figures/mover_5.png",
    "image/plist/figures/mover_6.png",
    "image/plist/figures/mover_1_ccw.png",
    "image/plist/figures/mover_3_ccw.png",
    "image/plist/figures/mover_5_ccw.png",
    "image/plist/figures/mover_6_ccw.png",
    "image/plist/figures/mover_2_ccw.png",
    "image/plist/figures/mover_4_ccw.png",
    "image/plist/figures/mover_4.png",
    "image/plist/figures/mover_2.png",
};

constexpr std::array<std::string_view, 5> kWayCorners = {
    "",
    "image/plist/figures/way_right_bottom.png",
    "image/plist/figures/way_left_bottom.png",
    "image/plist/figures/way_left_top.png",
    "image/plist/figures/way_right_top.png",
};

constexpr std::int32_t kWayVertical = 5;
constexpr std::int32_t kWayHorizontal = 6;

// A straight way with one known end starts towards that end.
std::string_view wayStart(const Cell& cell, const Cell& end, bool horizontal) {
    // Only the coordinate along the piece counts: a horizontal cell in column 3 whose known end is
    // in column 4 gets the right start.
    if (horizontal) {
        return cell.col >= end.col ? "image/plist/figures/way_start_left.png"
                                   : "image/plist/figures/way_start_right.png";
    }
    return cell.row >= end.row ? "image/plist/figures/way_start_top.png"
                               : "image/plist/figures/way_start_bottom.png";
}

}  // namespace

std::string_view tileImage(std::int32_t row, std::int32_t col) {
    return (row + col) % 2 != 0 ? "image/plist/tex_map/tile_bottom1.png"
                                : "image/plist/tex_map/tile_top.png";
}

std::string_view conveyorImage(std::int32_t conveyorType) {
    // The lower bound is tested before the cast, since a negative type would become a huge index.
    return conveyorType >= 1 && conveyorType < static_cast<std::int32_t>(kConveyorImages.size())
               ? kConveyorImages[static_cast<std::size_t>(conveyorType)]
               : std::string_view();
}

std::string_view wayImage(const Cell& cell, const Cell* previous, const Cell* next) {
    const std::int32_t type = cell.wayType;
    if (type >= 1 && type <= 4) {
        return kWayCorners[static_cast<std::size_t>(type)];
    }
    if (type != kWayVertical && type != kWayHorizontal) {
        return {};
    }
    const bool horizontal = type == kWayHorizontal;
    // Both neighbours must be tested first, or a through piece would be drawn as a start.
    if (previous && next) {
        return horizontal ? "image/plist/figures/way_left_right.png"
                          : "image/plist/figures/way_top_bottom.png";
    }
    if (next) {
        return wayStart(cell, *next, horizontal);
    }
    if (previous) {
        return wayStart(cell, *previous, horizontal);
    }
    return {};
}
