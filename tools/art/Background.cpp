// The play scene's backdrop "image/background/gamebg.jpg": a 720 x 1280 sky-to-meadow
// gradient with soft hills and light rays, quiet enough for the board to stand out.

#include <cmath>

#include "tools/art/FrameTable.h"
#include "tools/art/Paint.h"

namespace art {

namespace {

void drawSky(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.22, 0.62);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.42, 0.58, 0.92);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.62, 0.86, 0.98);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Twelve triangles fan out from one point, 30 degrees apart and about 13 wide, leaving gaps of
// about 17. Their length of 1600 carries them past the farthest corner, about 825 away at 720 x
// 1280.
void drawRays(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 12; ++i) {
        const double a0 = i * M_PI / 6, a1 = a0 + M_PI / 14;
        cairo_move_to(cr, w / 2, h * 0.42);
        cairo_line_to(cr, w / 2 + 1600 * std::cos(a0), h * 0.42 + 1600 * std::sin(a0));
        cairo_line_to(cr, w / 2 + 1600 * std::cos(a1), h * 0.42 + 1600 * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
    cairo_fill(cr);
}

void drawHills(cairo_t* cr, double w, double h) {
    const struct {
        double y, amp;
        unsigned rgb;
    } hills[] = {{0.80, 40, 0x5fbf6a}, {0.88, 30, 0x47a857}, {0.95, 22, 0x348f45}};
    // Later hills sit lower and paint over earlier ones, so the table runs from back to front.
    for (const auto& hill : hills) {
        cairo_move_to(cr, 0, h);
        for (int x = 0; x <= int(w); x += 8) {
            // One sine wave spans the width, its phase shifted by hill.y * 9; the first hill
            // starts at 1024 - 40 * sin(7.2), about 992.
            cairo_line_to(cr, x, h * hill.y - hill.amp * std::sin(x / w * 2 * M_PI + hill.y * 9));
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        setColour(cr, hex(hill.rgb));
        cairo_fill(cr);
    }
}

void drawBubbles(cairo_t* cr, double w, double h) {
    // A fixed seed gives the same bubbles on every run.
    unsigned seed = 7;
    for (int i = 0; i < 40; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double x = (seed >> 8) % unsigned(w);
        seed = seed * 1103515245u + 12345u;
        const double y = (seed >> 8) % unsigned(h * 0.75);
        // The radius is 4 to 17 and y at most 959, so bubbles end by 976, above the highest
        // possible crest at 984.
        pathCircle(cr, x, y, 4 + (seed >> 3) % 14);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.07 + ((seed >> 5) % 8) * 0.01);
        cairo_fill(cr);
    }
}

}  // namespace

void addBackgroundImages(FrameTable& t) {
    t.addImage("image/background/gamebg.jpg", 720, 1280, [](cairo_t* cr, double w, double h) {
        // The sky fills the whole picture, so it goes first; the hills go last to cover the rays'
        // lower ends.
        drawSky(cr, w, h);
        drawRays(cr, w, h);
        drawBubbles(cr, w, h);
        drawHills(cr, w, h);
    });
}

}  // namespace art
