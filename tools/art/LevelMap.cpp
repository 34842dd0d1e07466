// The level map: the five background pieces with the winding road (the bottom piece and the
// four of the ring, whose edges join in any order of the ring), the level slot plate, the
// lock sign, the gift chest, the header plates and buttons, and the drifting cloud.

#include <cmath>
#include <cstdint>

#include "tools/art/FrameTable.h"
#include "tools/art/Paint.h"

namespace art {

namespace {

// Paints the pieces of the level map and the small pictures shown on it, and registers them in the
// art table. addLevelMapFrames stores a draw function and a pixel size for each one; painting
// happens only when a stored function is called with a cairo context. The five background pieces
// are each painted as ground gradient, scenery and road, and they join because their meeting edges
// take their colour from groundColour and their road crosses there at x = 360. Heights along the
// road count up from a piece's bottom edge while cairo's y counts down, hence the h - yUp
// conversions.
constexpr double kMapWidth = 720;
constexpr double kSegmentHeight = 1280;
constexpr double kBaseHeight = 220;
constexpr double kRoadX = 360;
// The road's centre moves between 360 - 210 = 150 and 360 + 210 = 570. With the 78 wide border
// stroke it spans at most 111 to 609, so it stays inside the 720 wide map.
constexpr double kRoadSwing = 210;

std::string mapFrame(const std::string& stem) {
    return "image/plist/mapnav/" + stem + ".png";
}

// The road's x at height y (design units, from the bottom of a ring piece): one full swing
// per piece, so every piece starts and ends in the middle with the same slope.
double roadX(double y) {
    // For example y = 0 gives 360, y = 320 gives 570, y = 960 gives 150 and y = 1280 gives 360
    // again. The sine repeats, so heights a little below 0 or above 1280 continue the curve just
    // as the neighbouring piece draws it.
    return kRoadX + kRoadSwing * std::sin(2 * M_PI * y / kSegmentHeight);
}

// The ground colour at the bottom of ring piece i (0..3); a piece fades into the next one's
// colour, and the last into the first, so the ring joins in every order.
Rgb groundColour(int i) {
    const Rgb colours[] = {hex(0x8fd46a), hex(0x5fb65a), hex(0xe7c77a), hex(0xcfe6f2)};
    // The double modulo wraps an index on both sides: 4 becomes 0, and -1 becomes 3 where a plain
    // % would leave a negative index. drawRingPiece relies on this when it asks for the colour
    // after piece 3.
    return colours[((i % 4) + 4) % 4];
}

// Small repeatable random source: the same seed gives the same scenery on every run. The state
// wraps modulo 2^32, and next() keeps its upper 24 bits and divides by 2^24, so results run from 0
// up to but not including 1.
struct Lcg {
    std::uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    }
};

// The crown covers y - 36s to y + 8s and is painted over the trunk, which stays visible from there
// down to y + 22s. The margins in drawScenery depend on these extents.
void drawTree(cairo_t* cr, double x, double y, double s, Rgb leaf) {
    cairo_rectangle(cr, x - 5 * s, y - 4 * s, 10 * s, 26 * s);
    setColour(cr, hex(0x8a5a32));
    cairo_fill(cr);
    pathCircle(cr, x, y - 14 * s, 22 * s);
    fillShaded(cr, leaf, x, y - 14 * s, 22 * s, 2);
}

void drawRock(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.4, 1.0);
    pathCircle(cr, 0, 0, 12 * s);
    // The path keeps its stretched shape after the restore, because cairo does not save the path
    // with the matrix. The shading then works in plain, unscaled coordinates.
    cairo_restore(cr);
    fillShaded(cr, hex(0xa7a39a), x, y, 16 * s, 2);
}

void drawFlower(cairo_t* cr, double x, double y, Rgb petal) {
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * M_PI / 5;
        pathCircle(cr, x + 6 * std::cos(a), y + 6 * std::sin(a), 4.5);
        setColour(cr, petal);
        cairo_fill(cr);
    }
    pathCircle(cr, x, y, 3.5);
    setColour(cr, hex(0xffe35a));
    cairo_fill(cr);
}

// Scattered decorations of piece `theme`, kept clear of the road.
void drawScenery(cairo_t* cr, int theme, double h, std::uint32_t seed,
                 double (*road)(double, double)) {
    // A rejected spot uses three random numbers and an accepted one four. Adding, removing or
    // reordering a next() call therefore moves everything placed after it.
    Lcg rng{seed};
    for (int k = 0; k < 70; ++k) {
        const double x = rng.next() * kMapWidth;
        const double yUp = rng.next() * h;
        // Road clearance is measured sideways from the centre line: 110 minus the road's half
        // width of 39 leaves 71, more than the largest crown radius of 22 * 1.4 = 30.8. The upper
        // margin is the larger one because a tree reaches further above its point than below it.
        const double kind = rng.next();
        // Clear of the road and of the edges, where the next piece would cut them.
        if (std::abs(x - road(yUp, h)) < 110 || yUp < 40 || yUp > h - 50) {
            continue;
        }
        const double y = h - yUp;
        const double s = 0.7 + rng.next() * 0.7;
        // The same random number picks the kind and the colour. Themes 0 and 1 get 45% trees, 15%
        // rocks, 20% pink and 20% white flowers; theme 2 has no trees and theme 3 no flowers.
        if (theme == 2) {
            kind < 0.5 ? drawRock(cr, x, y, s) : drawFlower(cr, x, y, hex(0xff8a5a));
        } else if (theme == 3) {
            kind < 0.6 ? drawTree(cr, x, y, s, hex(0x4a8a6a).lighter(0.4)) : drawRock(cr, x, y, s);
        } else if (kind < 0.45) {
            drawTree(cr, x, y, s, theme == 1 ? hex(0x2f8a3a) : hex(0x3cc44c));
        } else if (kind < 0.6) {
            drawRock(cr, x, y, s);
        } else {
            drawFlower(cr, x, y, kind < 0.8 ? hex(0xff6aa0) : hex(0xffffff));
        }
    }
}

// Paints the road as three strokes along one line: a 78 wide border, a 64 wide surface that leaves
// 7 of the border on each side, and the dashed centre line. The line is traced again for each
// because cairo_stroke clears the path. A fromY of 0 starts the road below the picture; a positive
// fromY starts it at that height.
void strokeRoad(cairo_t* cr, double h, double (*road)(double, double), double fromY) {
    auto trace = [&] {
        cairo_new_path(cr);
        // The ends run past the picture so the cut is the picture's edge, not the stroke's.
        const double start = fromY > 0 ? fromY : -40;
        for (double yUp = start; yUp <= h + 40; yUp += 4) {
            const double x = road(yUp, h);
            // The exact comparison of doubles holds on the first pass only, since yUp is copied
            // from start and then grows by 4.
            if (yUp == start) {
                cairo_move_to(cr, x, h - yUp);
            } else {
                cairo_line_to(cr, x, h - yUp);
            }
        }
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    trace();
    setColour(cr, hex(0xb08850));
    cairo_set_line_width(cr, 78);
    cairo_stroke(cr);
    trace();
    setColour(cr, hex(0xf2dca8));
    cairo_set_line_width(cr, 64);
    cairo_stroke(cr);
    trace();
    const double dash[] = {18, 22};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, hex(0xffffff), 0.7);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The dash pattern stays in the context until it is replaced, so without this reset later
    // strokes would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The height is ignored because roadX has kSegmentHeight built in; the parameter is there to match
// the function pointer. The road meets the next piece only if ring pieces are drawn at that
// height.
double ringRoad(double yUp, double) {
    return roadX(yUp);
}

// The bottom piece: the road comes in from a clearing at the foot of the map.
double baseRoad(double, double) {
    // This equals roadX(0), so the straight road leaves the top of the bottom piece exactly where
    // a ring piece begins.
    return kRoadX;
}

void drawRingPiece(cairo_t* cr, int i, double w, double h) {
    // The gradient runs upwards, so offset 0 is the bottom edge. The lower half keeps the piece's
    // own colour and the upper half fades to the bottom colour of piece i + 1.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, h, 0, 0);
    const Rgb bottom = groundColour(i), top = groundColour(i + 1);
    cairo_pattern_add_color_stop_rgb(p, 0, bottom.r, bottom.g, bottom.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, bottom.r, bottom.g, bottom.b);
    cairo_pattern_add_color_stop_rgb(p, 1, top.r, top.g, top.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this one has to be released here or
    // it leaks.
    cairo_pattern_destroy(p);
    drawScenery(cr, i, h, 977u * static_cast<std::uint32_t>(i + 1), ringRoad);
    strokeRoad(cr, h, ringRoad, 0);
}

void drawBasePiece(cairo_t* cr, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, h, 0, 0);
    const Rgb top = groundColour(0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.72, 0.36);
    cairo_pattern_add_color_stop_rgb(p, 1, top.r, top.g, top.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    drawScenery(cr, 0, h, 31u, baseRoad);
    // The road starts at height 90 with a flat end. The clearing painted next covers heights 32 to
    // 128 and hides that end.
    strokeRoad(cr, h, baseRoad, 90);
    // The start of the road: a round clearing with a signpost.
    cairo_save(cr);
    cairo_translate(cr, kRoadX, h - 80);
    cairo_scale(cr, 1.6, 0.8);
    pathCircle(cr, 0, 0, 60);
    cairo_restore(cr);
    setColour(cr, hex(0xf2dca8));
    cairo_fill(cr);
    cairo_rectangle(cr, kRoadX + 130, h - 120, 8, 60);
    setColour(cr, hex(0x8a5a32));
    cairo_fill(cr);
    // The board comes after the post to cover its top, and both come after the scenery, so they
    // stand in front of a plant that happens to grow there.
    pathRoundRect(cr, kRoadX + 94, h - 140, 80, 34, 6);
    fillShaded(cr, hex(0xd8a060), kRoadX + 134, h - 123, 40, 2);
}

void drawSlotPlate(cairo_t* cr, double w, double h) {
    // At 120 by 120 this gives a flat ellipse centred at (60, 72), 56 wide and 30.8 high from its
    // centre.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.6);
    cairo_scale(cr, 1.0, 0.55);
    pathCircle(cr, 0, 0, w / 2 - 4);
    cairo_restore(cr);
    setColour(cr, hex(0x000000), 0.25);
    cairo_fill(cr);
}

void drawLockSign(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, w * 0.2 - 8, h * 0.5, 16, h * 0.5);
    cairo_rectangle(cr, w * 0.8 - 8, h * 0.5, 16, h * 0.5);
    setColour(cr, hex(0x7a4a22));
    cairo_fill(cr);
    pathRoundRect(cr, 6, 6, w - 12, h * 0.62, 18);
    fillShaded(cr, hex(0xc98a4a), w / 2, h * 0.35, w / 2, 4);
    // The padlock in the middle.
    cairo_set_line_width(cr, 9);
    // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle, which
    // is the shackle. The lock body painted afterwards covers its two ends.
    cairo_arc(cr, w / 2, h * 0.3, 20, M_PI, 2 * M_PI);
    setColour(cr, hex(0x8a96aa));
    cairo_stroke(cr);
    pathRoundRect(cr, w / 2 - 30, h * 0.3, 60, 44, 8);
    fillShaded(cr, hex(0xffd24a), w / 2, h * 0.3 + 22, 30, 3);
    pathCircle(cr, w / 2, h * 0.3 + 20, 6);
    setColour(cr, hex(0x5a3a2a));
    cairo_fill(cr);
}

void drawChest(cairo_t* cr, double w, double h, bool open) {
    const double x = 10, y = h * 0.42, bw = w - 20, bh = h * 0.52;
    pathRoundRect(cr, x, y, bw, bh, 8);
    fillShaded(cr, hex(0xc0783a), w / 2, y + bh / 2, bw / 2, 3);
    cairo_rectangle(cr, w / 2 - 9, y, 18, bh);
    setColour(cr, hex(0xffd24a));
    cairo_fill(cr);
    // The glow has to be filled before the lid path is built, or it would take the lid's colour.
    // Both branches leave only a lid path behind, for the shared fill below.
    if (open) {
        pathCircle(cr, w / 2, y - 4, bw * 0.36);
        setColour(cr, hex(0xfff2a0), 0.85);
        cairo_fill(cr);
        pathRoundRect(cr, x + 6, 4, bw - 12, h * 0.2, 10);
    } else {
        pathRoundRect(cr, x - 2, h * 0.16, bw + 4, h * 0.3, 14);
    }
    fillShaded(cr, hex(0xd8884a), w / 2, h * 0.3, bw / 2, 3);
}

void drawPlate(cairo_t* cr, double w, double h) {
    pathRoundRect(cr, 3, 3, w - 6, h - 6, h / 2 - 3);
    setColour(cr, hex(0x2a3a6a), 0.82);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xffffff), 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void drawGear(cairo_t* cr, double w, double h) {
    pathCircle(cr, w / 2, h / 2, w / 2 - 3);
    fillShaded(cr, hex(0x5a8ad8), w / 2, h / 2, w / 2, 3);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    for (int k = 0; k < 8; ++k) {
        cairo_save(cr);
        cairo_rotate(cr, k * M_PI / 4);
        // The teeth gather in one path, each under its own rotation, eight steps of 45 degrees.
        // Their inner ends lie at w * 0.34 - 14, about 18.6 for a 96 wide button, and the hub of
        // radius 21.1 covers them.
        cairo_rectangle(cr, -6, -w * 0.34, 12, 14);
        cairo_restore(cr);
    }
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
    pathCircle(cr, 0, 0, w * 0.22);
    cairo_fill(cr);
    pathCircle(cr, 0, 0, w * 0.1);
    setColour(cr, hex(0x5a8ad8));
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawMapIcon(cairo_t* cr, double w, double h) {
    pathCircle(cr, w / 2, h / 2, w / 2 - 3);
    fillShaded(cr, hex(0x4ab86a), w / 2, h / 2, w / 2, 3);
    const double x0 = w * 0.22, y0 = h * 0.28, fw = w * 0.56, fh = h * 0.44;
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x0 + fw / 3, y0 - 6);
    cairo_line_to(cr, x0 + 2 * fw / 3, y0);
    cairo_line_to(cr, x0 + fw, y0 - 6);
    cairo_line_to(cr, x0 + fw, y0 + fh - 6);
    cairo_line_to(cr, x0 + 2 * fw / 3, y0 + fh);
    cairo_line_to(cr, x0 + fw / 3, y0 + fh - 6);
    cairo_line_to(cr, x0, y0 + fh);
    cairo_close_path(cr);
    setColour(cr, hex(0xfff6e0));
    cairo_fill(cr);
    pathLine(cr, {x0 + fw * 0.15, y0 + fh * 0.8, x0 + fw * 0.5, y0 + fh * 0.35, x0 + fw * 0.85,
                  y0 + fh * 0.6});
    setColour(cr, hex(0xe04a3a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void drawInfinity(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_new_path(cr);
    // The formula traces a lying figure eight, and step 64 returns to the starting point. In the
    // 48 by 26 frame the curve reaches about 20.2 sideways and 7.4 up and down, so the 5 wide
    // stroke still fits.
    for (int k = 0; k <= 64; ++k) {
        const double t = k * 2 * M_PI / 64;
        const double d = 1 + std::sin(t) * std::sin(t);
        const double x = w * 0.42 * std::cos(t) / d;
        const double y = h * 0.8 * std::sin(t) * std::cos(t) / d;
        k == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_restore(cr);
    setColour(cr, hex(0xffffff));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void drawCloud(cairo_t* cr, double w, double h) {
    pathCircle(cr, w * 0.3, h * 0.6, h * 0.3);
    pathCircle(cr, w * 0.5, h * 0.42, h * 0.38);
    pathCircle(cr, w * 0.72, h * 0.6, h * 0.28);
    cairo_rectangle(cr, w * 0.3, h * 0.6, w * 0.42, h * 0.3);
    setColour(cr, hex(0xffffff), 0.85);
    // One fill for all four shapes keeps the white evenly translucent; separate fills would show
    // where the puffs overlap.
    cairo_fill(cr);
}

}  // namespace

void addLevelMapFrames(FrameTable& t) {
    t.addImage("image/map/map_seg0.jpg", static_cast<int>(kMapWidth), static_cast<int>(kBaseHeight),
               drawBasePiece);
    // File numbers run one ahead of the ring index: map_seg1 is ring piece 0 and map_seg4 is piece
    // 3. The index is captured by value because the function is called after the loop has ended.
    for (int i = 0; i < 4; ++i) {
        t.addImage("image/map/map_seg" + std::to_string(i + 1) + ".jpg",
                   static_cast<int>(kMapWidth), static_cast<int>(kSegmentHeight),
                   [i](cairo_t* cr, double w, double h) { drawRingPiece(cr, i, w, h); });
    }
    t.add("mapnav", mapFrame("level_slot"), 120, 120, drawSlotPlate);
    t.add("mapnav", mapFrame("map_lock"), 220, 120, drawLockSign);
    t.add("mapnav", mapFrame("gift_box"), 110, 100,
          [](cairo_t* cr, double w, double h) { drawChest(cr, w, h, false); });
    t.add("mapnav", mapFrame("gift_box_open"), 110, 100,
          [](cairo_t* cr, double w, double h) { drawChest(cr, w, h, true); });
    t.add("mapnav", mapFrame("header_plate"), 200, 72, drawPlate);
    t.add("mapnav", mapFrame("btn_setting"), 96, 96, drawGear);
    t.add("mapnav", mapFrame("btn_map"), 110, 110, drawMapIcon);
    t.add("mapnav", mapFrame("infinite"), 48, 26, drawInfinity);
    t.add("mapnav", mapFrame("map_cloud"), 200, 100, drawCloud);
}

}  // namespace art
