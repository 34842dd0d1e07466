// The board itself: cell tiles, the outline pieces around the playing area, conveyor belts
// and the fox's path.

#include <cmath>

#include "tools/art/FrameTable.h"
#include "tools/art/Pieces.h"

namespace art {

namespace {

const Rgb kPanel = hex(0x1d3466);
const Rgb kRim = hex(0xcfe8ff);

std::string texMap(const std::string& stem) {
    return "image/plist/tex_map/" + stem + ".png";
}

void drawTile(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    pathRoundRect(cr, 1, 1, w - 2, h - 2, 9);
    fillVertical(cr, top, bottom, 0, h);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// One outline piece. `cell` is the part of the picture covered by the cell itself (the
// panel colour); its edges that lie inside the picture get the light rim and a shadow
// outside. Edges on the picture's border continue in the neighbouring piece.
void drawBorderPiece(cairo_t* cr, double x, double y, double w, double h, double round) {
    auto shape = [&] { pathRoundRect(cr, x, y, w, h, round); };
    shape();
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    shape();
    setColour(cr, kPanel, 0.88);
    cairo_fill(cr);
    shape();
    setColour(cr, kRim);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// An inner corner: the cell and both side neighbours are inside, the diagonal one is not,
// so the outline turns around the notch at the picture's `notch` corner (0 top-left,
// 1 top-right, 2 bottom-right, 3 bottom-left).
void drawInnerCorner(cairo_t* cr, double w, double h, int notch) {
    const double nx = (notch == 1 || notch == 2) ? w - 10 : 10;
    const double ny = (notch >= 2) ? h - 10 : 10;
    const double sx = (notch == 1 || notch == 2) ? nx : nx - 100;
    const double sy = (notch >= 2) ? ny : ny - 100;
    cairo_rectangle(cr, 0, 0, w, h);
    pathRoundRect(cr, sx, sy, 100, 100, 8);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, kPanel, 0.88);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    pathRoundRect(cr, sx, sy, 100, 100, 8);
    setColour(cr, kRim);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// The outline of the playing area in the local units of one cell (86 x 100, centre pieces
// 40 x 40 around the middle; edges reach 10 px past the cell's side). Names follow the
// numeric keypad: 8 up, 6 right, 2 down, 4 left, 7 9 3 1 the corners, 5 the centre.
void addBorders(FrameTable& t) {
    t.add("textures", texMap("borders_5"), 40, 40, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        setColour(cr, kPanel, 0.88);
        cairo_fill(cr);
    });
    t.add("textures", texMap("borders_8"), 40, 40,
          [](cairo_t* cr, double, double) { drawBorderPiece(cr, -40, 10, 120, 100, 0); });
    t.add("textures", texMap("borders_2"), 40, 40,
          [](cairo_t* cr, double, double) { drawBorderPiece(cr, -40, -70, 120, 100, 0); });
    t.add("textures", texMap("borders_4"), 33, 40,
          [](cairo_t* cr, double, double) { drawBorderPiece(cr, 10, -40, 100, 120, 0); });
    t.add("textures", texMap("borders_6"), 33, 40,
          [](cairo_t* cr, double, double) { drawBorderPiece(cr, -77, -40, 100, 120, 0); });
    // Outer corners, rounded.
    const double r = 16;
    t.add("textures", texMap("borders_7"), 33, 40,
          [r](cairo_t* cr, double, double) { drawBorderPiece(cr, 10, 10, 100, 100, r); });
    t.add("textures", texMap("borders_9"), 33, 40,
          [r](cairo_t* cr, double, double) { drawBorderPiece(cr, -77, 10, 100, 100, r); });
    t.add("textures", texMap("borders_3"), 33, 40,
          [r](cairo_t* cr, double, double) { drawBorderPiece(cr, -77, -70, 100, 100, r); });
    t.add("textures", texMap("borders_1"), 33, 40,
          [r](cairo_t* cr, double, double) { drawBorderPiece(cr, 10, -70, 100, 100, r); });
    // Inner corners: the notch is at the picture's corner away from the cell centre.
    const std::pair<const char*, int> inner[] = {{"interior_borders_7", 0},
                                                 {"interior_borders_9", 1},
                                                 {"interior_borders_3", 2},
                                                 {"interior_borders_1", 3}};
    for (const auto& [name, notch] : inner) {
        const int n = notch;
        t.add("textures", texMap(name), 33, 40,
              [n](cairo_t* cr, double w, double h) { drawInnerCorner(cr, w, h, n); });
    }
    // Where two boards stack, the top corners meet square.
    t.add("textures", texMap("cross_border_1"), 33, 40,
          [](cairo_t* cr, double, double) { drawBorderPiece(cr, 10, 10, 100, 100, 0); });
    t.add("textures", texMap("cross_border_2"), 33, 40,
          [](cairo_t* cr, double, double) { drawBorderPiece(cr, -77, 10, 100, 100, 0); });
}

// A conveyor belt from one side to another with chevrons in the direction of travel.
void drawBelt(cairo_t* cr, Side from, Side to, double w, double h) {
    pathBetweenSides(cr, from, to, w, h);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_source_rgba(cr, 0.15, 0.17, 0.22, 0.85);
    cairo_set_line_width(cr, 56);
    cairo_stroke(cr);
    pathBetweenSides(cr, from, to, w, h);
    cairo_set_source_rgba(cr, 0.45, 0.5, 0.6, 0.9);
    cairo_set_line_width(cr, 46);
    cairo_stroke(cr);
    for (double t : {0.2, 0.5, 0.8}) {
        double x, y, a;
        pointBetweenSides(from, to, w, h, t, x, y, a);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        cairo_move_to(cr, -5, -13);
        cairo_line_to(cr, 6, 0);
        cairo_line_to(cr, -5, 13);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 0.9, 0.3, 0.95);
        cairo_set_line_width(cr, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_stroke(cr);
    }
}

void addConveyors(FrameTable& t) {
    struct Belt {
        const char* name;
        Side from, to;
    };
    // Conveyor types 1..12 in the order of their frames.
    const Belt belts[] = {
        {"mover_1", Side::Bottom, Side::Right},     {"mover_3", Side::Left, Side::Bottom},
        {"mover_5", Side::Top, Side::Left},         {"mover_6", Side::Right, Side::Top},
        {"mover_1_ccw", Side::Right, Side::Bottom}, {"mover_3_ccw", Side::Bottom, Side::Left},
        {"mover_5_ccw", Side::Left, Side::Top},     {"mover_6_ccw", Side::Top, Side::Right},
        {"mover_2_ccw", Side::Right, Side::Left},   {"mover_4_ccw", Side::Bottom, Side::Top},
        {"mover_4", Side::Top, Side::Bottom},       {"mover_2", Side::Left, Side::Right},
    };
    for (const Belt& b : belts) {
        const Side from = b.from, to = b.to;
        t.add("textures", figure(b.name), 80, 80,
              [from, to](cairo_t* cr, double w, double h) { drawBelt(cr, from, to, w, h); });
    }
}

// A sandy trail for the fox; `dot` marks the start at the cell centre.
void drawWay(cairo_t* cr, Side from, Side to, double w, double h) {
    pathBetweenSides(cr, from, to, w, h);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    setColour(cr, hex(0x9b6b32), 0.9);
    cairo_set_line_width(cr, 34);
    cairo_stroke(cr);
    pathBetweenSides(cr, from, to, w, h);
    setColour(cr, hex(0xf2cf8a), 0.95);
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
    pathBetweenSides(cr, from, to, w, h);
    const double dash[] = {6, 8};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, hex(0xb8854a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void drawWayStart(cairo_t* cr, Side to, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, (to == Side::Right) ? w / 2 : 0, (to == Side::Bottom) ? h / 2 : 0,
                    (to == Side::Left || to == Side::Right) ? w / 2 : w,
                    (to == Side::Top || to == Side::Bottom) ? h / 2 : h);
    cairo_clip(cr);
    const Side opposite = to == Side::Left    ? Side::Right
                          : to == Side::Right ? Side::Left
                          : to == Side::Top   ? Side::Bottom
                                              : Side::Top;
    drawWay(cr, opposite, to, w, h);
    cairo_restore(cr);
    pathCircle(cr, w / 2, h / 2, 17);
    fillShaded(cr, hex(0xf2cf8a), w / 2, h / 2, 17, 3);
    pathStar(cr, w / 2, h / 2 + 1, 10, 4.5, 5);
    setColour(cr, hex(0xe0572a));
    cairo_fill(cr);
}

void addWays(FrameTable& t) {
    struct Way {
        const char* name;
        Side a, b;
    };
    const Way ways[] = {
        {"way_left_right", Side::Left, Side::Right},
        {"way_top_bottom", Side::Top, Side::Bottom},
        {"way_right_bottom", Side::Right, Side::Bottom},
        {"way_left_bottom", Side::Left, Side::Bottom},
        {"way_left_top", Side::Left, Side::Top},
        {"way_right_top", Side::Right, Side::Top},
    };
    for (const Way& wy : ways) {
        const Side a = wy.a, b = wy.b;
        t.add("textures", figure(wy.name), 80, 80,
              [a, b](cairo_t* cr, double w, double h) { drawWay(cr, a, b, w, h); });
    }
    const std::pair<const char*, Side> starts[] = {{"way_start_left", Side::Left},
                                                   {"way_start_right", Side::Right},
                                                   {"way_start_top", Side::Top},
                                                   {"way_start_bottom", Side::Bottom}};
    for (const auto& [name, side] : starts) {
        const Side s = side;
        t.add("textures", figure(name), 80, 80,
              [s](cairo_t* cr, double w, double h) { drawWayStart(cr, s, w, h); });
    }
}

}  // namespace

void addBoardFrames(FrameTable& t) {
    t.add("textures", texMap("tile_top"), 80, 80, [](cairo_t* cr, double w, double h) {
        drawTile(cr, w, h, hex(0xe9f3ff), hex(0xc9dcf5));
    });
    t.add("textures", texMap("tile_bottom1"), 80, 80, [](cairo_t* cr, double w, double h) {
        drawTile(cr, w, h, hex(0xb9cdee), hex(0x9fb6e0));
    });
    addBorders(t);
    addConveyors(t);
    addWays(t);
}

}  // namespace art
