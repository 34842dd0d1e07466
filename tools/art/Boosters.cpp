// The booster bar: the strip along the bottom of the play screen, the booster slots with
// their stock badge and plus sign, the pause button, the glow behind an armed booster and
// the note that says what it does.

#include <cmath>
#include <string>

#include "tools/art/FrameTable.h"
#include "tools/art/Paint.h"

namespace art {

namespace {

std::string ui(const std::string& stem) {
    return "image/plist/game_ui/" + stem + ".png";
}

const Rgb kWood = hex(0xb07a3a);

void drawStrip(cairo_t* cr, double w, double h) {
    pathRoundRect(cr, 3, 3, w - 6, h - 6, h * 0.3);
    fillVertical(cr, hex(0x6a3fa0), hex(0x3a1f5c), 0, h);
    pathRoundRect(cr, 3, 3, w - 6, h - 6, h * 0.3);
    setColour(cr, hex(0xffd84a), 0.8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// A rounded slot; `ring` is the colour of its rim, which tells the three looks apart
// by more than colour: the armed one has a double rim, the disabled one none.
void drawSlot(cairo_t* cr, double w, double h, Rgb fill, Rgb ring, int rims) {
    pathRoundRect(cr, 4, 4, w - 8, h - 8, w * 0.24);
    fillVertical(cr, fill.lighter(0.35), fill, 4, h - 4);
    for (int i = 0; i < rims; ++i) {
        const double inset = 4 + i * 7;
        pathRoundRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, w * 0.24 - i * 4);
        setColour(cr, ring);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void drawCountBack(cairo_t* cr, double w, double h) {
    pathCircle(cr, w / 2, h / 2, std::min(w, h) / 2 - 2);
    fillShaded(cr, hex(0xee3b3b), w / 2, h / 2, w / 2, 2.5);
}

void drawPlus(cairo_t* cr, double w, double h) {
    pathCircle(cr, w / 2, h / 2, std::min(w, h) / 2 - 2);
    fillShaded(cr, hex(0x3cc44c), w / 2, h / 2, w / 2, 2.5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, w * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    pathLine(cr, {w / 2, h * 0.27, w / 2, h * 0.73});
    pathLine(cr, {w * 0.27, h / 2, w * 0.73, h / 2});
    cairo_stroke(cr);
}

void drawPause(cairo_t* cr, double w, double h) {
    pathCircle(cr, w / 2, h / 2, std::min(w, h) / 2 - 3);
    fillShaded(cr, hex(0xff8a1c), w / 2, h / 2, w / 2, 3);
    gloss(cr, w / 2, h / 2, w / 2 - 4, 0.35);
    cairo_set_source_rgb(cr, 1, 1, 1);
    pathRoundRect(cr, w * 0.33, h * 0.28, w * 0.12, h * 0.44, 3);
    pathRoundRect(cr, w * 0.55, h * 0.28, w * 0.12, h * 0.44, 3);
    cairo_fill(cr);
}

void drawNote(cairo_t* cr, double w, double h) {
    pathRoundRect(cr, 4, 4, w - 8, h - 8, h * 0.35);
    setColour(cr, hex(0x2a1f4a), 0.88);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xffd84a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Soft rays around a bright centre; the effect turns and pulses it.
void drawGlow(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(halo, 0.0, 1, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(halo, 0.5, 1, 0.85, 0.3, 0.45);
    cairo_pattern_add_color_stop_rgba(halo, 1.0, 1, 0.8, 0.2, 0.0);
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        const double a = 2 * M_PI * i / kRays;
        const double b = a + M_PI / kRays;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        cairo_line_to(cr, cx + r * std::cos(b), cy + r * std::sin(b));
        cairo_close_path(cr);
    }
    pathCircle(cr, cx, cy, r * 0.55);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
}

}  // namespace

void addBoosterFrames(FrameTable& t) {
    t.add("game_ui", ui("booster_bar_back"), 356, 65, drawStrip);
    t.add("game_ui", ui("booster_slot"), 100, 100,
          [](cairo_t* cr, double w, double h) { drawSlot(cr, w, h, hex(0xfff6e0), kWood, 1); });
    t.add("game_ui", ui("booster_slot_selected"), 100, 100, [](cairo_t* cr, double w, double h) {
        drawSlot(cr, w, h, hex(0xffe07a), hex(0xff8a1c), 2);
    });
    t.add("game_ui", ui("booster_slot_disabled"), 100, 100, [](cairo_t* cr, double w, double h) {
        drawSlot(cr, w, h, hex(0xb8b0a0), hex(0x8a8070), 0);
    });
    t.add("game_ui", ui("booster_count_back"), 34, 34, drawCountBack);
    t.add("game_ui", ui("booster_plus"), 34, 34, drawPlus);
    t.add("game_ui", ui("btn_pause"), 84, 84, drawPause);
    t.add("game_ui", ui("booster_indicator_back"), 320, 65, drawNote);
    t.add("game_ui", ui("booster_selected_glow"), 120, 120, drawGlow);
}

}  // namespace art
