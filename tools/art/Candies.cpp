// Plain candies, the specials made from them (lines, bombs, flies), paws and the empty
// sprite that self-drawing pieces sit on.

#include <cmath>

#include "tools/art/FrameTable.h"
#include "tools/art/Pieces.h"

namespace art {

namespace {

constexpr int kCandy = 80;  // a candy frame is 80 px, a 79-unit cell at scale 1
constexpr double kRadius = 34;

void clipToCandy(cairo_t* cr, int index, double c) {
    pathCandyShape(cr, index, c, c, kRadius);
    cairo_clip(cr);
}

// White bands with a dark edge, so they read on the light candies too.
void paintStripes(cairo_t* cr, Rgb candy) {
    setColour(cr, candy.darker(0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
    cairo_fill(cr);
}

// Three white bands across the candy, horizontal or vertical, plus arrow heads outside.
void drawLineSpecial(cairo_t* cr, int index, bool horizontalStripes) {
    const double c = kCandy / 2.0;
    drawCandy(cr, index, c, c, kRadius);
    cairo_save(cr);
    clipToCandy(cr, index, c);
    for (int i = -1; i <= 1; ++i) {
        double o = i * 17.0;
        if (horizontalStripes) {
            cairo_rectangle(cr, 0, c + o - 4, kCandy, 8);
        } else {
            cairo_rectangle(cr, c + o - 4, 0, 8, kCandy);
        }
    }
    paintStripes(cr, candyColours()[index - 1].rgb);
    cairo_restore(cr);
    // Arrow heads at both ends say which way the blast goes.
    for (int dir = -1; dir <= 1; dir += 2) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, horizontalStripes ? 0 : M_PI / 2);
        cairo_move_to(cr, dir * 39.5, 0);
        cairo_line_to(cr, dir * 31, -8);
        cairo_line_to(cr, dir * 31, 8);
        cairo_close_path(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// Two crossing diagonal bands: the blast clears both diagonals.
void drawCrossSpecial(cairo_t* cr, int index) {
    const double c = kCandy / 2.0;
    drawCandy(cr, index, c, c, kRadius);
    cairo_save(cr);
    clipToCandy(cr, index, c);
    cairo_translate(cr, c, c);
    cairo_save(cr);
    for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        cairo_rotate(cr, M_PI / 4 + k * M_PI / 2);
        cairo_rectangle(cr, -50, -5, 100, 10);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    paintStripes(cr, candyColours()[index - 1].rgb);
    cairo_restore(cr);
    pathCircle(cr, c, c, 7);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// A round black bomb with a fuse, its candy colour as a ring and a small silhouette.
void drawBombSpecial(cairo_t* cr, int index) {
    const double c = kCandy / 2.0;
    const Rgb col = candyColours()[index - 1].rgb;
    const double cy = c + 4;
    pathCircle(cr, c, cy, 31);
    fillShaded(cr, hex(0x2a2a3a), c, cy, 31, 2);
    cairo_set_line_width(cr, 6);
    setColour(cr, col);
    pathCircle(cr, c, cy, 27);
    cairo_stroke(cr);
    drawCandy(cr, index, c, cy, 15);
    // Fuse and spark.
    cairo_set_line_width(cr, 4);
    setColour(cr, hex(0x8a6a3a));
    cairo_move_to(cr, c + 14, cy - 27);
    cairo_curve_to(cr, c + 18, cy - 36, c + 26, cy - 36, c + 28, cy - 40);
    cairo_stroke(cr);
    pathStar(cr, c + 30, 5.5, 6, 2.5, 6);
    setColour(cr, hex(0xffe14a));
    cairo_fill(cr);
    gloss(cr, c, cy, 30, 0.3);
}

// The candy with a pair of wings and feelers: the fly that seeks out a target.
void drawFlySpecial(cairo_t* cr, int index) {
    const double c = kCandy / 2.0;
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, c + side * 20, c - 6);
        cairo_rotate(cr, side * -0.5);
        cairo_scale(cr, 18, 11);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColour(cr, hex(0xe8f6ff), 0.92);
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x4a6b8a));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, c + side * 16, c + 14);
        cairo_rotate(cr, side * 0.6);
        cairo_scale(cr, 12, 7);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColour(cr, hex(0xd0ecff), 0.92);
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x4a6b8a));
        cairo_stroke(cr);
        cairo_move_to(cr, c + side * 4, c - 18);
        cairo_line_to(cr, c + side * 11, c - 33);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        pathCircle(cr, c + side * 11, c - 34, 3);
        cairo_fill(cr);
    }
    drawCandy(cr, index, c, c + 2, 20);
}

// A candy-coloured coin with a white paw print.
void drawPaw(cairo_t* cr, int index) {
    const double c = kCandy / 2.0;
    const Rgb col = candyColours()[index - 1].rgb;
    pathCircle(cr, c, c, 33);
    fillShaded(cr, col, c, c, 33, 3);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_save(cr);
    cairo_translate(cr, c, c + 8);
    cairo_scale(cr, 13, 11);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    const double toes[4][2] = {{-17, -6}, {-7, -17}, {7, -17}, {17, -6}};
    for (const auto& t : toes) {
        pathCircle(cr, c + t[0], c + t[1], 5.5);
        cairo_fill(cr);
    }
    // The colour's silhouette stays visible as a small badge.
    drawCandy(cr, index, c, c + 8, 7);
}

}  // namespace

void addCandyFrames(FrameTable& t) {
    for (const CandyColour& col : candyColours()) {
        const int i = col.index;
        const std::string fig = col.fig;
        t.add("figures", figure(fig), kCandy, kCandy,
              [i](cairo_t* cr, double w, double h) { drawCandy(cr, i, w / 2, h / 2, kRadius); });
        t.add("figures", figure("hbonus_area_" + fig), kCandy, kCandy,
              [i](cairo_t* cr, double, double) { drawLineSpecial(cr, i, true); });
        t.add("figures", figure("vbonus_area_" + fig), kCandy, kCandy,
              [i](cairo_t* cr, double, double) { drawLineSpecial(cr, i, false); });
        t.add("goodbomb", figure("xbonus_area_" + fig), kCandy, kCandy,
              [i](cairo_t* cr, double, double) { drawCrossSpecial(cr, i); });
        t.add("goodbomb", figure("bomb_area_" + fig), kCandy, kCandy,
              [i](cairo_t* cr, double, double) { drawBombSpecial(cr, i); });
        t.add("bonus", figure("squarebomb_area_" + fig), kCandy, kCandy,
              [i](cairo_t* cr, double, double) { drawFlySpecial(cr, i); });
        t.add("bonus", figure("force_way_item_" + fig), kCandy, kCandy,
              [i](cairo_t* cr, double, double) { drawPaw(cr, i); });
    }
    // Pieces that draw themselves (specials, makers, rotating bombs, packages) sit on an empty
    // sprite of candy size; the unnamed ".png" frame is the same emptiness under the name
    // the piece tables give for kinds without an own picture.
    auto nothing = [](cairo_t*, double, double) {};
    t.add("figures", figure("transparent_candy_sprite"), kCandy, kCandy, nothing);
    t.add("figures", figure(""), kCandy, kCandy, nothing);
}

}  // namespace art
