// Ore ground: 47 earth tiles whose edges follow which neighbours also hold ore, the
// decorations on them and the gold nuggets.

#include <cmath>
#include <cstdio>

#include "tools/art/FrameTable.h"
#include "tools/art/Pieces.h"

namespace art {

namespace {

// The neighbour templates of the ground tiles 1..47, bit 0 first: left, right, up, down,
// up-left, up-right, down-left, down-right. '1' the neighbour is ore, '0' it is not,
// '3' either (only corners use it). Each tile is drawn from its own pattern: a side that
// is not ore gets a rim, a corner that is surely not ore ('0') gets a nick, a '3' none.
constexpr const char* kTemplates[47] = {
    "01003333", "11013311", "11013300", "10003333", "00113333", "01013331", "10013313", "11110011",
    "11110111", "01113131", "10111313", "00103333", "11101133", "10101333", "01103133", "11003333",
    "00013333", "11111011", "00003333", "11111111", "01113130", "01113030", "01013330", "01103033",
    "01113031", "11101033", "10110313", "11013301", "11100133", "10111303", "11013310", "11111110",
    "11111101", "10100333", "10013303", "11100033", "10110303", "11111010", "11111100", "11110101",
    "11110110", "11111001", "11110100", "11110001", "11110010", "11111000", "11110000"};

const Rgb kEarth = hex(0x8a5a32);
const Rgb kEdge = hex(0x5a3418);

bool open(const char* t, int bit) {
    return t[bit] == '1';
}

// Earth fills the cell and runs out to every side that continues into ore; a side without
// ore gets a dark rim; a diagonal without ore between two ore sides gets a nick.
void drawGround(cairo_t* cr, const char* t, double w, double h) {
    const double in = 6;
    const double x0 = open(t, 0) ? 0 : in, x1 = open(t, 1) ? w : w - in;
    const double y0 = open(t, 2) ? 0 : in, y1 = open(t, 3) ? h : h - in;
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    fillVertical(cr, kEarth.lighter(0.12), kEarth.darker(0.08), 0, h);
    cairo_new_path(cr);
    setColour(cr, kEdge);
    cairo_set_line_width(cr, 5);
    if (!open(t, 0))
        pathLine(cr, {x0, y0, x0, y1});
    if (!open(t, 1))
        pathLine(cr, {x1, y0, x1, y1});
    if (!open(t, 2))
        pathLine(cr, {x0, y0, x1, y0});
    if (!open(t, 3))
        pathLine(cr, {x0, y1, x1, y1});
    cairo_stroke(cr);
    // Corner nicks: bits 4..7 are up-left, up-right, down-left, down-right.
    const int sides[4][2] = {{0, 2}, {1, 2}, {0, 3}, {1, 3}};
    const double cx[4] = {0, w, 0, w}, cy[4] = {0, 0, h, h};
    for (int k = 0; k < 4; ++k) {
        if (open(t, sides[k][0]) && open(t, sides[k][1]) && t[4 + k] == '0') {
            pathCircle(cr, cx[k], cy[k], 9);
            setColour(cr, kEdge);
            cairo_fill(cr);
        }
    }
    // A few pebbles, placed from the tile number so every tile looks a bit different.
    unsigned seed = 0;
    for (int i = 0; i < 8; ++i)
        seed = seed * 31 + unsigned(t[i]);
    for (int i = 0; i < 5; ++i) {
        seed = seed * 1103515245u + 12345u;
        double px = 14 + (seed >> 8) % 52, py = 14 + (seed >> 16) % 52;
        pathCircle(cr, px, py, 2 + (seed >> 4) % 3);
        setColour(cr, kEarth.darker(0.3), 0.6);
        cairo_fill(cr);
    }
}

// Decorations 1..9: stones, bones, roots and crystals lying on the earth.
void drawDecor(cairo_t* cr, int n, double w, double h) {
    const double c = w / 2;
    switch (n % 3) {
        case 0:  // stones
            for (int i = 0; i < 2 + n / 3; ++i) {
                double x = c - 14 + i * 11, y = h / 2 + ((i % 2) ? 8 : -6);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, 9, 6);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                fillShaded(cr, hex(0x9a9aa4), x, y, 9, 1.5);
            }
            break;
        case 1:  // a bone
            cairo_save(cr);
            cairo_translate(cr, c, h / 2);
            cairo_rotate(cr, 0.4 * n);
            cairo_rectangle(cr, -15, -3.5, 30, 7);
            for (int s = -1; s <= 1; s += 2) {
                pathCircle(cr, s * 16, -4, 5);
                pathCircle(cr, s * 16, 4, 5);
            }
            cairo_restore(cr);
            setColour(cr, hex(0xf3ead2));
            cairo_fill(cr);
            break;
        default:  // a crystal
            cairo_save(cr);
            cairo_translate(cr, c, h / 2);
            cairo_rotate(cr, -0.2 * n);
            pathDiamond(cr, 0, 0, 8, 16);
            cairo_restore(cr);
            fillShaded(cr, n > 5 ? hex(0x7ad0ff) : hex(0xd58cff), c, h / 2, 14, 2);
            break;
    }
}

void drawNugget(cairo_t* cr, double w, double h, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = w / 2 + (i - (count - 1) / 2.0) * 20, y = h / 2 + (i % 2 ? 6 : -4);
        pathPolygon(cr, x, y, 16 - i, 7, 0.3 * i);
        fillShaded(cr, hex(0xffc928), x, y, 16, 2.5);
        pathStar(cr, x - 5, y - 6, 5, 1.5, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    }
}

}  // namespace

void addGroundFrames(FrameTable& t) {
    for (int n = 1; n <= 47; ++n) {
        char stem[16];
        std::snprintf(stem, sizeof stem, "ground_%02d", n);
        const char* tpl = kTemplates[n - 1];
        t.add("fig_atlas", figure(stem), 80, 80,
              [tpl](cairo_t* cr, double w, double h) { drawGround(cr, tpl, w, h); });
    }
    for (int n = 1; n <= 9; ++n) {
        t.add("fig_atlas", figure("ground_decor_" + std::to_string(n)), 80, 80,
              [n](cairo_t* cr, double w, double h) { drawDecor(cr, n, w, h); });
    }
    t.add("fig_atlas", figure("gold_2"), 80, 80,
          [](cairo_t* cr, double w, double h) { drawNugget(cr, w, h, 2); });
    t.add("fig_atlas", figure("gold_3"), 80, 80,
          [](cairo_t* cr, double w, double h) { drawNugget(cr, w, h, 3); });
}

}  // namespace art
