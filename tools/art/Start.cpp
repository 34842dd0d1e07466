// The splash and the start screen: their backdrop, the game's title, the splash's loading
// bar, and the start screen's settings button with the music and sound icons of its panel.
//
// The splash is on screen before any sheet is loaded, so what it shows (backdrop, title,
// bar) is written as standalone images; the settings pieces appear later and go into the
// interface sheet.

#include <cmath>

#include "tools/art/FrameTable.h"
#include "tools/art/Paint.h"
#include "tools/art/Pieces.h"

namespace art {

namespace {

const Rgb kTitleInk = hex(0x3a1f5c);

std::string ui(const std::string& stem) {
    return "image/plist/game_ui/" + stem + ".png";
}

// Fills the whole area with an opaque gradient first, so no transparent pixel is left for the
// JPEG, which has no alpha.
void drawBackdrop(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.20, 0.10, 0.38);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.48, 0.26, 0.70);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.96, 0.58, 0.62);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // Candies drifting out of focus: every colour, scattered by a fixed sequence.
    unsigned seed = 11;
    // The kinds cycle through 1 to 6, so 26 candies show kinds 1 and 2 five times and the others
    // four times.
    for (int i = 0; i < 26; ++i) {
        // Unsigned overflow wraps by definition, so the sequence is the same on every run. Two
        // steps serve one candy: the first gives x, the second gives both y and the radius, which
        // falls between 18 and 51.
        seed = seed * 1103515245u + 12345u;
        const double x = (seed >> 8) % unsigned(w);
        seed = seed * 1103515245u + 12345u;
        const double y = (seed >> 8) % unsigned(h);
        const double r = 18 + (seed >> 4) % 34;
        // The candy is finished in a group and faded as one picture; fading its layers one by one
        // would let the lower ones show through.
        cairo_push_group(cr);
        drawCandy(cr, i % 6 + 1, x, y, r);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.22);
    }
}

void drawTitle(cairo_t* cr, double w, double h) {
    // A row of the six candies behind the name, like a sweet shop's sign.
    for (int i = 0; i < 6; ++i) {
        // The centres run from 0.12 to 0.88 of the width, symmetric about the middle. At 620 x 300
        // they are about 94 pixels apart with a radius of 45, so neighbours nearly touch.
        const double x = w * (0.12 + i * 0.152);
        drawCandy(cr, i + 1, x, h * 0.22, h * 0.15);
    }
    const std::string name = "Vellomar";
    const double size = fitTextSize(cr, name, h * 0.5, w - 40);
    // The black copy goes first and 5 right, 7 down, so it remains visible as a shadow. Both
    // copies share one size, or the shadow would not match the letters.
    drawText(cr, name, w / 2 + 5, h * 0.62 + 7, size, hex(0x000000), hex(0x000000), 0);
    drawText(cr, name, w / 2, h * 0.62, size, hex(0xffd84a), kTitleInk, 9);
}

void drawBarBack(cairo_t* cr, double w, double h) {
    // The inset of 2 leaves room for the outline: a 3 pixel line reaches 1.5 beyond the path. The
    // path is preserved by the fill because the stroke reuses it.
    pathRoundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    setColour(cr, hex(0x2a1444), 0.85);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xffffff), 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void drawBarFill(cairo_t* cr, double w, double h) {
    pathRoundRect(cr, 0, 0, w, h, h / 2);
    fillVertical(cr, hex(0xffe27a), hex(0xff9a2a), 0, h);
    // A highlight along the upper part: for 508 x 36 it starts at (12, 3) and measures 484 x 12,
    // with fully rounded ends.
    pathRoundRect(cr, h / 3, 3, w - 2 * h / 3, h / 3, h / 6);
    setColour(cr, hex(0xffffff), 0.45);
    cairo_fill(cr);
}

void drawRoundButton(cairo_t* cr, double w, double h, Rgb colour) {
    const double r = std::min(w, h) / 2 - 3;
    pathCircle(cr, w / 2, h / 2, r);
    fillShaded(cr, colour, w / 2, h / 2, r, 3);
    gloss(cr, w / 2, h / 2, r, 0.3);
}

// Walks 16 equal sectors, alternating between the outer radius and 0.74 of it. A sector spans
// 11.25 degrees either side of its middle, so it ends at the angle where the next begins and the
// tooth flanks come out radial.
void drawGear(cairo_t* cr, double cx, double cy, double r) {
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a = i * M_PI / teeth;
        const double rr = i % 2 == 0 ? r : r * 0.74;
        const double x0 = cx + rr * std::cos(a - M_PI / (teeth * 2));
        const double y0 = cy + rr * std::sin(a - M_PI / (teeth * 2));
        const double x1 = cx + rr * std::cos(a + M_PI / (teeth * 2));
        const double y1 = cy + rr * std::sin(a + M_PI / (teeth * 2));
        if (i == 0) {
            cairo_move_to(cr, x0, y0);
        } else {
            cairo_line_to(cr, x0, y0);
        }
        cairo_line_to(cr, x1, y1);
    }
    cairo_close_path(cr);
    // Without a new sub-path, the arc would be joined to the outline by a stray line.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, r * 0.34, 2 * M_PI, 0);
    // Even-odd filling leaves the inner circle open as a hole. The rule belongs to the context, so
    // it is set back for whatever is drawn next.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, hex(0xf4f0ff));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void drawSettingButton(cairo_t* cr, double w, double h) {
    drawRoundButton(cr, w, h, hex(0x7a52d8));
    drawGear(cr, w / 2, h / 2, w * 0.3);
}

// Drawn over the button while the panel is open: a bright ring says "on".
void drawSettingRing(cairo_t* cr, double w, double h) {
    // At 96 x 96 the radius is 44 and the line covers 41 to 47, straddling the button's rim at 45
    // and staying inside the picture.
    pathCircle(cr, w / 2, h / 2, std::min(w, h) / 2 - 4);
    setColour(cr, hex(0xffd84a));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void drawNote(cairo_t* cr, double w, double h) {
    drawRoundButton(cr, w, h, hex(0x3fa0e8));
    setColour(cr, hex(0xffffff));
    // Coordinates below are laid out on an 80-unit grid and scaled by s.
    const double s = w / 80;
    cairo_set_line_width(cr, 5 * s);
    pathLine(cr, {30 * s, 56 * s, 30 * s, 22 * s, 56 * s, 16 * s, 56 * s, 50 * s});
    cairo_stroke(cr);
    for (const double x : {24.0, 50.0}) {
        cairo_save(cr);
        // The left head sits 6 units lower than the right one, matching the slant of the beam. The
        // unit circle becomes an 8 x 6 ellipse wide enough to cover the foot of its stem.
        cairo_translate(cr, x * s, (x < 30 ? 57 : 51) * s);
        cairo_scale(cr, 8 * s, 6 * s);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

void drawSpeaker(cairo_t* cr, double w, double h) {
    drawRoundButton(cr, w, h, hex(0x3fb86a));
    setColour(cr, hex(0xffffff));
    const double s = w / 80;
    cairo_move_to(cr, 18 * s, 32 * s);
    cairo_line_to(cr, 28 * s, 32 * s);
    cairo_line_to(cr, 42 * s, 20 * s);
    cairo_line_to(cr, 42 * s, 60 * s);
    cairo_line_to(cr, 28 * s, 48 * s);
    cairo_line_to(cr, 18 * s, 48 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 4 * s);
    for (const double r : {10.0, 18.0}) {
        // Sound waves open to the right, about 46 degrees either side of horizontal. Stroking
        // inside the loop clears the path, so the two arcs are not connected.
        cairo_arc(cr, 44 * s, 40 * s, r * s, -0.8, 0.8);
        cairo_stroke(cr);
    }
}

}  // namespace

// StartCharacter.cpp.
void addStartCharacter(FrameTable& table);

void addStartFrames(FrameTable& table) {
    table.addImage("image/background/startbg.jpg", 720, 1280, drawBackdrop);
    table.addImage("image/start/title.png", 620, 300, drawTitle);
    table.addImage("image/start/bar_back.png", 520, 48, drawBarBack);
    // 12 pixels smaller than the back in both directions, which leaves a 6 pixel border when it is
    // centred there.
    table.addImage("image/start/bar_fill.png", 508, 36, drawBarFill);
    table.add("game_ui", ui("btn_setting"), 96, 96, drawSettingButton);
    // Same size as the button, so the ring lines up when placed at the same position.
    table.add("game_ui", ui("btn_setting_on"), 96, 96, drawSettingRing);
    table.add("game_ui", ui("icon_music"), 80, 80, drawNote);
    table.add("game_ui", ui("icon_sound"), 80, 80, drawSpeaker);
    addStartCharacter(table);
}

}  // namespace art
