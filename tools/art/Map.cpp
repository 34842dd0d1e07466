// The chapter overview of the level map: landmark buttons, the road between chapters, the
// level bubbles and the background strip.

#include <cmath>

#include "tools/art/FrameTable.h"
#include "tools/art/Pieces.h"

namespace art {

namespace {

// Paints the landmark buttons, the road pieces and the small plates of the chapter overview, and
// registers them in the mapnav sheet. addMapFrames pairs each frame name with a size and a draw
// function, which does its work later, when it is called with a context of that size. Landmarks
// and roads have their own drawing functions, chosen by captured values; the three simplest frames
// are drawn inside their lambdas. Many offsets are plain pixels that suit the registered sizes, so
// a size and its drawing have to change together.
std::string mapnav(const std::string& stem) {
    return "image/plist/mapnav/" + stem + ".png";
}

// Landmarks 1..5: castle, tree, mountain, lighthouse, windmill, on a round plate.
void drawLandmark(cairo_t* cr, int n, double w, double h) {
    const Rgb plates[] = {hex(0x7ad07a), hex(0x9ae6ff), hex(0xffd08a), hex(0xd0b0ff),
                          hex(0xffa0b0)};
    pathCircle(cr, w / 2, h / 2, w / 2 - 4);
    // The plate is looked up by n - 1, so n must be 1 to 5. The switch's default would accept
    // other numbers, but this lookup would read outside the array.
    fillShaded(cr, plates[n - 1], w / 2, h / 2, w / 2, 4);
    // The ground line b is shared by the five buildings, whose heights are subtracted from it. For
    // a 120 pixel frame it lies at 93.6.
    const double c = w / 2, b = h * 0.78;
    switch (n) {
        case 1:
            cairo_rectangle(cr, c - 30, b - 40, 60, 40);
            // The three battlements start 18 above the wall and reach 4 into it, so wall and
            // battlements merge into one shape for the shared fill. The outer two stick out 4 on
            // each side.
            for (int i = 0; i < 3; ++i)
                cairo_rectangle(cr, c - 34 + i * 28, b - 58, 12, 22);
            fillShaded(cr, hex(0xc8ccd8), c, b - 30, 34, 3);
            pathRoundRect(cr, c - 8, b - 22, 16, 22, 8);
            setColour(cr, hex(0x5a3a2a));
            cairo_fill(cr);
            break;
        case 2:
            cairo_rectangle(cr, c - 6, b - 24, 12, 24);
            setColour(cr, hex(0x8a5a32));
            cairo_fill(cr);
            pathCircle(cr, c, b - 44, 26);
            fillShaded(cr, hex(0x3cc44c), c, b - 44, 26, 3);
            break;
        case 3:
            cairo_move_to(cr, c - 40, b);
            cairo_line_to(cr, c, b - 62);
            cairo_line_to(cr, c + 40, b);
            cairo_close_path(cr);
            fillShaded(cr, hex(0x8a96aa), c, b - 30, 40, 3);
            // The snow cap follows the flanks: 20 below the peak the mountain is 40 * 20 / 62,
            // about 13, wide on each side of the centre.
            cairo_move_to(cr, c - 13, b - 42);
            cairo_line_to(cr, c, b - 62);
            cairo_line_to(cr, c + 13, b - 42);
            cairo_close_path(cr);
            setColour(cr, hex(0xffffff));
            cairo_fill(cr);
            break;
        case 4:
            cairo_move_to(cr, c - 16, b);
            cairo_line_to(cr, c - 10, b - 56);
            cairo_line_to(cr, c + 10, b - 56);
            cairo_line_to(cr, c + 16, b);
            cairo_close_path(cr);
            fillShaded(cr, hex(0xf4f4f4), c, b - 28, 20, 3);
            // The lower stripe is 4 wider than the upper one because the tower widens towards its
            // foot.
            cairo_rectangle(cr, c - 13, b - 36, 26, 8);
            cairo_rectangle(cr, c - 15, b - 16, 30, 8);
            setColour(cr, hex(0xe04a3a));
            cairo_fill(cr);
            pathCircle(cr, c, b - 62, 8);
            setColour(cr, hex(0xffe35a));
            cairo_fill(cr);
            break;
        default:
            cairo_move_to(cr, c - 14, b);
            cairo_line_to(cr, c - 9, b - 44);
            cairo_line_to(cr, c + 9, b - 44);
            cairo_line_to(cr, c + 14, b);
            cairo_close_path(cr);
            fillShaded(cr, hex(0xd8a060), c, b - 22, 18, 3);
            // The four sails start at the hub and point along the diagonals. They are collected in
            // one path, which is filled first and kept for the brown outline.
            for (int k = 0; k < 4; ++k) {
                cairo_save(cr);
                cairo_translate(cr, c, b - 46);
                cairo_rotate(cr, M_PI / 4 + k * M_PI / 2);
                cairo_rectangle(cr, 0, -5, 34, 10);
                cairo_restore(cr);
            }
            setColour(cr, hex(0xfff6e0));
            cairo_fill_preserve(cr);
            setColour(cr, hex(0x8a5a32));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            break;
    }
}

// A road from the bottom of the picture to its top, swinging left ('a') or right ('b');
// a locked road is grey and dashed.
void drawRoad(cairo_t* cr, bool open, bool swingLeft, double w, double h) {
    const double s = swingLeft ? -1 : 1;
    // Both ends lie in the middle of the frame, so road pieces can be stacked. The control points
    // pull 48 to one side and then 48 to the other at a width of 120, which moves the curve itself
    // only about 14 off the centre. Mirroring s swaps the sides.
    auto path = [&] {
        cairo_move_to(cr, w / 2, h);
        cairo_curve_to(cr, w / 2 + s * w * 0.4, h * 0.66, w / 2 - s * w * 0.4, h * 0.33, w / 2, 0);
    };
    path();
    setColour(cr, open ? hex(0x9b6b32) : hex(0x6a6a7a));
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
    path();
    setColour(cr, open ? hex(0xf2cf8a) : hex(0xb0b0c0));
    // The 18 wide surface over the 26 wide stroke leaves a border of 4 on each side.
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
    if (!open) {
        path();
        const double dash[] = {10, 10};
        cairo_set_dash(cr, dash, 2, 0);
        setColour(cr, hex(0x8a8a9a));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // Dashing is switched off again, since the setting would otherwise remain in the context.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

}  // namespace

void addMapFrames(FrameTable& t) {
    for (int n = 1; n <= 5; ++n) {
        t.add("mapnav", mapnav("BC_landmark_symbol_" + std::to_string(n)), 120, 120,
              [n](cairo_t* cr, double w, double h) { drawLandmark(cr, n, w, h); });
    }
    // Gives the four stems map_road_0a, map_road_0b, map_road_1a and map_road_1b, where 1 is the
    // open road and a the one that swings left first.
    for (int open = 0; open <= 1; ++open) {
        for (char side : {'a', 'b'}) {
            const std::string stem = "map_road_" + std::to_string(open) + side;
            t.add("mapnav", mapnav(stem), 120, 220, [open, side](cairo_t* cr, double w, double h) {
                drawRoad(cr, open == 1, side == 'a', w, h);
            });
        }
    }
    t.add("mapnav", mapnav("map_level"), 96, 52, [](cairo_t* cr, double w, double h) {
        pathRoundRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
        fillVertical(cr, hex(0xff9ad0), hex(0xd04a9a), 0, h);
        setColour(cr, hex(0x7a1f5c));
        cairo_set_line_width(cr, 3);
        // The border strokes the path that was just filled, so it depends on fillVertical leaving
        // that path in place.
        cairo_stroke(cr);
    });
    t.add("mapnav", mapnav("map_line"), 100, 10, [](cairo_t* cr, double w, double h) {
        pathRoundRect(cr, 0, 2, w, h - 4, 3);
        setColour(cr, hex(0xfff6e0), 0.85);
        cairo_fill(cr);
    });
    t.add("mapnav", mapnav("slide_scene_slice"), 160, 124, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        fillVertical(cr, hex(0x5ab85a), hex(0x4aa84a), 0, h);
        // Clears the rectangle, which would otherwise be filled again together with the dots.
        cairo_new_path(cr);
        // The dots stand 40 apart, 20 from each side edge, alternating between heights 30 and 90,
        // so the pattern carries on when copies are set side by side.
        for (int i = 0; i < 4; ++i) {
            pathCircle(cr, 20 + i * 40, 30 + (i % 2) * 60, 10);
        }
        setColour(cr, hex(0x3a8a3a), 0.6);
        cairo_fill(cr);
    });
}

}  // namespace art
