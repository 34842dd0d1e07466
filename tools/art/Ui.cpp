// Interface pieces: booster and level-kind icons, praise banners, the tutorial finger,
// the level-kind buttons and the generic buttons, stars, panels, bars and digits that
// the dialog layouts are made of.

#include <cmath>
#include <cstdint>
#include <functional>

#include "tools/art/FrameTable.h"
#include "tools/art/Pieces.h"

namespace art {

namespace {

// Builds a full frame name: ui("lock") gives image/plist/game_ui/lock.png. The unnamed namespace
// keeps it apart from the function of the same name in Start.cpp.
std::string ui(const std::string& stem) {
    return "image/plist/game_ui/" + stem + ".png";
}

const Rgb kInk = hex(0x3a1f5c);

// A round badge behind an icon so icons read as buttons.
void badge(cairo_t* cr, double w, double h, Rgb c) {
    // The 3 pixel margin keeps the disc's edge off the picture border; a 120 pixel frame gets a
    // radius of 57.
    const double r = std::min(w, h) / 2 - 3;
    pathCircle(cr, w / 2, h / 2, r);
    fillShaded(cr, c, w / 2, h / 2, r, 3);
    gloss(cr, w / 2, h / 2, r, 0.35);
}

// Uses fixed pixel coordinates and ignores the size passed in, so the frame size registered in
// addIcons has to suit these numbers.
void drawFinger(cairo_t* cr, double, double) {
    // Anchored at its top-left, the fingertip touches that corner.
    cairo_save(cr);
    cairo_translate(cr, 12, 10);
    // A negative angle turns counter-clockwise on screen, about 29 degrees here, so the hand runs
    // from the fingertip down to the right.
    cairo_rotate(cr, -0.5);
    pathRoundRect(cr, -8, 0, 18, 46, 9);
    pathRoundRect(cr, -12, 30, 44, 42, 14);
    cairo_restore(cr);
    // Path points are transformed when they are added, so after the restore the shading centre is
    // given in plain picture coordinates.
    fillShaded(cr, hex(0xffe0c4), 30, 40, 36, 3);
    pathCircle(cr, 8, 6, 6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
}

void drawBanner(cairo_t* cr, const std::string& text, double w, double h, Rgb fill) {
    // The size is worked out once and used for both passes, so the shadow, drawn first and shifted
    // by (3, 4), matches the letters.
    const double size = fitTextSize(cr, text, h * 0.62, w - 20);
    drawText(cr, text, w / 2 + 3, h / 2 + 4, size, hex(0x000000), hex(0x000000), 0);
    drawText(cr, text, w / 2, h / 2, size, fill, kInk, 5);
}

void drawLock(cairo_t* cr, double w, double h) {
    badge(cr, w, h, hex(0x7a869a));
    // Going from pi to 0 in the positive direction passes over the top, which makes the upper half
    // of the shackle.
    cairo_arc(cr, w / 2, h / 2 - 8, 11, M_PI, 0);
    cairo_line_to(cr, w / 2 + 11, h / 2);
    // The left leg is a separate stroke segment. Both legs end at h / 2, 4 pixels below the top of
    // the body, which is drawn later and hides their ends.
    cairo_move_to(cr, w / 2 - 11, h / 2);
    cairo_line_to(cr, w / 2 - 11, h / 2 - 8);
    setColour(cr, hex(0xe8ecf2));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    pathRoundRect(cr, w / 2 - 15, h / 2 - 4, 30, 22, 4);
    fillShaded(cr, hex(0xffc928), w / 2, h / 2 + 6, 15, 2);
}

// Laid out on an 80-unit grid: s is 1 for the 80 pixel icon and 1.5 for the 120 pixel shop button,
// so one drawing serves both.
void drawButterfly(cairo_t* cr, double w, double h) {
    const double c = w / 2, s = w / 80;
    // side is -1 then 1, mirroring the offsets and the tilt of the wings about the centre line.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, c + side * 14 * s, h / 2 - 6 * s);
        cairo_rotate(cr, side * -0.4);
        cairo_scale(cr, 15 * s, 18 * s);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // The restore undoes the move, tilt and scale before filling, so the shading takes the
        // centre of the whole butterfly, not that of one wing.
        cairo_restore(cr);
        fillShaded(cr, hex(0x5ac8ff), c, h / 2, 30 * s, 2.5);
        cairo_save(cr);
        cairo_translate(cr, c + side * 12 * s, h / 2 + 16 * s);
        cairo_scale(cr, 10 * s, 11 * s);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        fillShaded(cr, hex(0xff8ad0), c, h / 2, 30 * s, 2.5);
    }
    // Drawn last so that it covers the inner edges of the wings, which meet or cross near the
    // centre line; the body spans 4 units to either side.
    pathRoundRect(cr, c - 4 * s, h / 2 - 20 * s, 8 * s, 42 * s, 4 * s);
    setColour(cr, hex(0x3a2a4a));
    cairo_fill(cr);
}

void drawCross(cairo_t* cr, double w, double h) {
    const double c = w / 2, s = w / 80;
    // The two bars share one path and run in the same direction, so under the default winding rule
    // their crossing is filled like the rest.
    cairo_rectangle(cr, 8 * s, h / 2 - 8 * s, w - 16 * s, 16 * s);
    cairo_rectangle(cr, c - 8 * s, 8 * s, 16 * s, h - 16 * s);
    fillShaded(cr, hex(0xff6a3a), c, h / 2, 36 * s, 2.5);
    // One arrowhead is turned in quarter steps to cap the four arms. On the 80-unit grid the arms
    // end 32 from the centre; the head starts at 26 and its tip reaches 38.
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, c, h / 2);
        cairo_rotate(cr, k * M_PI / 2);
        cairo_move_to(cr, 38 * s, 0);
        cairo_line_to(cr, 26 * s, -12 * s);
        cairo_line_to(cr, 26 * s, 12 * s);
        cairo_close_path(cr);
        cairo_restore(cr);
        setColour(cr, hex(0xfff2a0));
        cairo_fill(cr);
    }
}

// The colour bomb booster: a lamp-like orb ringed by the six candy colours.
void drawLamp(cairo_t* cr, double w, double h) {
    const double c = w / 2, s = w / 80;
    pathCircle(cr, c, h / 2, 22 * s);
    fillShaded(cr, hex(0xfff0a0), c, h / 2, 22 * s, 2.5);
    for (int i = 0; i < 6; ++i) {
        // Starts at the top and goes clockwise in 60 degree steps. With a distance of 29 and a
        // radius of 9, a candy spans 20 to 38 units from the centre: it overlaps the orb's edge at
        // 22 and stays within the 40 unit half-width.
        double a = -M_PI / 2 + i * M_PI / 3;
        drawCandy(cr, i + 1, c + 29 * s * std::cos(a), h / 2 + 29 * s * std::sin(a), 9 * s);
    }
}

void drawBombIcon(cairo_t* cr, double w, double h) {
    pathCircle(cr, w / 2, h / 2 + 4, w * 0.34);
    fillShaded(cr, hex(0x2a2a3a), w / 2, h / 2, w * 0.34, 3);
    // A small six-pointed spark at the upper right, placed relative to the frame so that it
    // follows the icon's size.
    pathStar(cr, w * 0.78, h * 0.2, w * 0.12, w * 0.05, 6);
    setColour(cr, hex(0xffe14a));
    cairo_fill(cr);
    gloss(cr, w / 2, h / 2 + 4, w * 0.32);
}

void drawFish(cairo_t* cr, double w, double h) {
    const double c = w / 2;
    cairo_save(cr);
    // The body and tail use fixed pixels around the centre and do not grow with the frame. The
    // ellipse spans c - 34 to c + 22.
    cairo_translate(cr, c - 6, h / 2);
    cairo_scale(cr, 28, 18);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // The tail starts at c + 16, inside the body. Both outlines run clockwise on screen, so the
    // overlap stays filled and they read as one shape, facing left.
    cairo_move_to(cr, c + 16, h / 2);
    cairo_line_to(cr, c + 36, h / 2 - 16);
    cairo_line_to(cr, c + 36, h / 2 + 16);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x3ab8ff), c, h / 2, 36, 3);
    pathCircle(cr, c - 20, h / 2 - 4, 4);
    setColour(cr, hex(0x1a1a2a));
    cairo_fill(cr);
}

// A darker, greyed copy of a drawing, for disabled buttons. Done on the pixels: the values
// are premultiplied, so a weighted grey of them stays a valid colour at every alpha.
void greyed(cairo_t* cr, double w, double h, const std::function<void(cairo_t*)>& draw) {
    // The callback draws on a separate transparent surface, so the grey conversion touches its
    // pixels alone and not what cr already holds.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h));
    cairo_t* sc = cairo_create(s);
    draw(sc);
    cairo_destroy(sc);
    // Drawing must be flushed before the pixels are accessed directly, and the surface marked
    // dirty after they are changed, so that cairo does not work from stale contents.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < int(h); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < int(w); ++x) {
            const uint32_t p = row[x];
            // The weights 77, 150 and 29 add up to 256, so the shift by 8 brings white back to
            // exactly 255; the darkening below then makes it 191.
            const uint32_t g =
                (((p >> 16) & 0xff) * 77 + ((p >> 8) & 0xff) * 150 + (p & 0xff) * 29) >> 8;
            const uint32_t d = g * 3 / 4;
            // Alpha is carried over unchanged, so the disabled picture keeps the outline and soft
            // edges of the normal one.
            row[x] = (p & 0xff000000u) | (d << 16) | (d << 8) | d;
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    // Surfaces are reference counted: this gives up the local reference, while cr may still hold
    // its own through the current source.
    cairo_surface_destroy(s);
}

void drawHorseshoe(cairo_t* cr, double w, double h) {
    const double c = w / 2, cy = h * 0.42, r = w * 0.27;
    // The negative direction takes the long way from 18 degrees over the top to 162 degrees,
    // leaving the gap at the bottom.
    cairo_arc_negative(cr, c, cy, r, M_PI * 0.1, M_PI * 0.9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, hex(0x7a5a10));
    cairo_set_line_width(cr, w * 0.19);
    cairo_stroke(cr);
    // The first stroke cleared the path, so the same arc is built again. The gold line is narrower
    // by 0.05 of the width, which leaves a dark rim of 2 pixels on either side at width 80.
    cairo_arc_negative(cr, c, cy, r, M_PI * 0.1, M_PI * 0.9);
    setColour(cr, hex(0xffc928));
    cairo_set_line_width(cr, w * 0.14);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // Five nail holes at 45 degree steps from the left end of the upper half, over the top, to
        // the right end, on the middle line of the shoe.
        const double a = M_PI * (1.0 + 0.25 * i) - M_PI * 0.0;
        pathCircle(cr, c + r * std::cos(a), cy + r * std::sin(a), w * 0.022);
    }
    setColour(cr, hex(0x7a5a10));
    cairo_fill(cr);
}

// A level-kind button: a coloured disc with the kind's icon.
void drawKindButton(cairo_t* cr, const std::string& kind, double w, double h) {
    badge(cr, w, h, hex(0x4ab0ff));
    cairo_save(cr);
    // Maps an 80 x 80 icon grid onto the middle 70 percent of the button. At 110 pixels it starts
    // at 16.5 and is scaled by 0.9625, so the branches below can use grid coordinates whatever the
    // frame size.
    cairo_translate(cr, w * 0.15, h * 0.15);
    const double iw = w * 0.7, ih = h * 0.7;
    cairo_scale(cr, iw / 80, ih / 80);
    if (kind == "foot") {
        pathCircle(cr, 40, 48, 16);
        // Toes further from the middle sit lower: x 32 and 48 give y 24.4, x 18 and 62 give 28.6,
        // forming an arch above the pad.
        for (double x : {18.0, 32.0, 48.0, 62.0})
            pathCircle(cr, x, 22 + std::abs(x - 40) * 0.3, 8);
        setColour(cr, hex(0xffffff));
        cairo_fill(cr);
    } else if (kind == "gold") {
        for (int i = 0; i < 3; ++i) {
            // Centres come out at (22, 48), (40, 34) and (58, 48). The pieces overlap and are
            // filled one at a time, so a later one covers part of the one before it.
            double x = 40 + (i - 1) * 18, y = 42 + (i == 1 ? -8 : 6);
            pathPolygon(cr, x, y, 16, 7, 0.4 * i);
            fillShaded(cr, hex(0xffc928), x, y, 16, 2.5);
        }
    } else if (kind == "horse") {
        // The current scale is already in force, so the horseshoe is given the grid size and not
        // the button size.
        drawHorseshoe(cr, 80, 80);
    } else if (kind == "key") {
        cairo_translate(cr, 0, 0);
        cairo_save(cr);
        cairo_translate(cr, 40, 40);
        // The key is laid out horizontally around its own centre, then turned 45 degrees
        // counter-clockwise, so the ring ends up at the lower left and the blade at the upper
        // right.
        cairo_rotate(cr, -M_PI / 4);
        pathCircle(cr, -16, 0, 13);
        cairo_rectangle(cr, -6, -4.5, 34, 9);
        cairo_rectangle(cr, 16, 4, 6, 9);
        cairo_restore(cr);
        fillShaded(cr, hex(0xffc928), 40, 40, 30, 3);
    } else {
        // "drop" arrives here, and so does a name that matches no branch above, so a misspelt kind
        // draws this shape without an error.
        pathDrop(cr, 40, 42, 30);
        fillShaded(cr, hex(0x30d0c0), 40, 42, 30, 3);
    }
    cairo_restore(cr);
}

void addIcons(FrameTable& t) {
    t.add("game_ui", ui("common_shouzhi"), 64, 80, drawFinger);
    t.add("game_ui", ui("lock"), 80, 80, drawLock);
    t.add("game_ui", ui("no_tittle_5"), 80, 80, drawButterfly);
    t.add("game_ui", ui("no_tittle_6"), 80, 80, drawCross);
    t.add("game_ui", ui("no_tittle_4"), 80, 80, drawLamp);
    t.add("game_ui", ui(""), 80, 80, drawBombIcon);
    // The badge goes first because the butterfly is painted over it; the two share the frame's
    // centre.
    t.add("game_ui", ui("buy_butterfly"), 120, 120, [](cairo_t* cr, double w, double h) {
        badge(cr, w, h, hex(0xffe6a0));
        drawButterfly(cr, w, h);
    });
    t.add("game_ui", ui("buy_line"), 120, 120, [](cairo_t* cr, double w, double h) {
        badge(cr, w, h, hex(0xffe6a0));
        cairo_save(cr);
        // Shrinks the cross to 90 x 90 and moves it back to the middle. Its arrow tips then end
        // 42.75 pixels from the centre; at the full 120 they would reach 57, the very edge of the
        // badge.
        cairo_translate(cr, 15, 15);
        drawCross(cr, w - 30, h - 30);
        cairo_restore(cr);
    });
    t.add("game_ui", ui("buy_lamp"), 120, 120, [](cairo_t* cr, double w, double h) {
        badge(cr, w, h, hex(0xffe6a0));
        drawLamp(cr, w, h);
    });
    // Level kinds: fish, golds, treasure, key, drop items.
    t.add("game_ui", ui("level_34"), 100, 100, [](cairo_t* cr, double w, double h) {
        badge(cr, w, h, hex(0x9ae6ff));
        drawFish(cr, w, h);
    });
    // Shares its drawing with the gold level-kind button, so a change in drawKindButton shows in
    // both sheets.
    t.add("game_ui", ui("level_32"), 100, 100,
          [](cairo_t* cr, double w, double h) { drawKindButton(cr, "gold", w, h); });
    t.add("game_ui", ui("level_85"), 100, 100, [](cairo_t* cr, double w, double h) {
        badge(cr, w, h, hex(0x7ad07a));
        pathStar(cr, w / 2, h / 2 + 2, w * 0.34, w * 0.15, 5);
        fillShaded(cr, hex(0xffd84a), w / 2, h / 2, w * 0.34, 3);
    });
    t.add("game_ui", ui("level_81"), 100, 100,
          [](cairo_t* cr, double w, double h) { drawKindButton(cr, "key", w, h); });
    t.add("game_ui", ui("level_72"), 100, 100,
          [](cairo_t* cr, double w, double h) { drawKindButton(cr, "drop", w, h); });
}

void addBanners(FrameTable& t) {
    const std::pair<const char*, const char*> praise[] = {{"praise_genieous", "Genieous!"},
                                                          {"praise_gemazing", "Gemazing!"},
                                                          {"praise_omgenie", "OMGenie!"},
                                                          {"praise_yougem", "You Gem!"}};
    // Matched to the phrases by position through k. A phrase added above needs a colour here, or
    // the loop reads past the end of this array.
    const Rgb colours[] = {hex(0xffd84a), hex(0x7af0ff), hex(0xff8ad0), hex(0x9af06a)};
    int k = 0;
    for (const auto& [name, text] : praise) {
        const std::string s = text;
        const Rgb c = colours[k++];
        // The text and colour are captured by value, so the callback stays valid after the loop
        // variables are gone.
        t.add("game_ui", ui(name), 400, 110,
              [s, c](cairo_t* cr, double w, double h) { drawBanner(cr, s, w, h, c); });
    }
    t.add("game_ui", ui("ui_shuffling"), 400, 100, [](cairo_t* cr, double w, double h) {
        drawBanner(cr, "Shuffling...", w, h, hex(0xffffff));
    });
}

void addLevelKindButtons(FrameTable& t) {
    // Gives a normal and a disabled frame for every kind. These names are the strings
    // drawKindButton compares against, so the two lists have to change together.
    for (const char* kind : {"foot", "gold", "horse", "key", "drop"}) {
        const std::string k = kind;
        const std::string base = "image/plist/dialog/btn_level_" + k;
        // The sheet is "bonus" while the frame name lies under dialog: the two arguments are
        // independent.
        t.add("bonus", base + "_normal.png", 110, 110,
              [k](cairo_t* cr, double w, double h) { drawKindButton(cr, k, w, h); });
        t.add("bonus", base + "_disabled.png", 110, 110, [k](cairo_t* cr, double w, double h) {
            // The inner callback may capture by reference because greyed calls it before
            // returning. It has to draw on g, the off-screen context, and not on cr, or the grey
            // pass would have nothing to work on.
            greyed(cr, w, h, [&](cairo_t* g) { drawKindButton(g, k, w, h); });
        });
    }
}

void drawButton(cairo_t* cr, double w, double h, Rgb c) {
    // A dark plate, 4 pixels lower than the face. At height 84 the plate spans 6 to 82 and the
    // face 2 to 76, so a 6 pixel lip shows along the bottom.
    pathRoundRect(cr, 3, 6, w - 6, h - 8, h * 0.4);
    setColour(cr, c.darker(0.45));
    cairo_fill(cr);
    pathRoundRect(cr, 3, 2, w - 6, h - 10, h * 0.4);
    fillVertical(cr, c.lighter(0.3), c, 2, h - 8);
    setColour(cr, c.darker(0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    pathRoundRect(cr, 12, 7, w - 24, (h - 10) * 0.35, h * 0.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
}

void drawStarIcon(cairo_t* cr, double w, double h, bool done) {
    // Both states share this outline, so a full star can replace an empty one without shifting;
    // the flag changes just the colour and the gloss.
    pathStar(cr, w / 2, h / 2 + 2, w / 2 - 3, w / 4.4, 5);
    if (done) {
        fillShaded(cr, hex(0xffd21f), w / 2, h / 2, w / 2, 3);
        gloss(cr, w / 2, h / 2, w / 2 - 4, 0.45);
    } else {
        fillShaded(cr, hex(0x6a6a8a), w / 2, h / 2, w / 2, 3);
    }
}

void addWidgets(FrameTable& t) {
    const std::pair<const char*, unsigned> buttons[] = {
        {"btn_green", 0x3cc44c}, {"btn_orange", 0xff8a1c}, {"btn_blue", 0x2f86f0}};
    for (const auto& [name, rgb] : buttons) {
        const Rgb c = hex(rgb);
        t.add("game_ui", ui(name), 220, 84,
              [c](cairo_t* cr, double w, double h) { drawButton(cr, w, h, c); });
    }
    t.add("game_ui", ui("btn_play"), 220, 84, [](cairo_t* cr, double w, double h) {
        drawButton(cr, w, h, hex(0x3cc44c));
        // The text is centred on the face, not on the frame: at height 84 the face spans 2 to 76,
        // so its middle is 39, which is h / 2 - 3.
        drawText(cr, "Play", w / 2, h / 2 - 3, 38, hex(0xffffff), hex(0x1f6a2a), 3);
    });
    t.add("game_ui", ui("btn_close"), 64, 64, [](cairo_t* cr, double w, double h) {
        badge(cr, w, h, hex(0xee3b3b));
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // The inset of 22 keeps the cross well inside the disc; in a 64 pixel frame its ends lie
        // at 22 and 42.
        pathLine(cr, {22, 22, w - 22, h - 22});
        pathLine(cr, {w - 22, 22, 22, h - 22});
        cairo_stroke(cr);
    });
    t.add("game_ui", ui("star_full"), 64, 64,
          [](cairo_t* cr, double w, double h) { drawStarIcon(cr, w, h, true); });
    t.add("game_ui", ui("star_empty"), 64, 64,
          [](cairo_t* cr, double w, double h) { drawStarIcon(cr, w, h, false); });
    t.add("game_ui", ui("panel"), 400, 300, [](cairo_t* cr, double w, double h) {
        // The 6 pixel border is centred on this path and reaches 3 pixels beyond it, so an inset
        // of 4 leaves one pixel free at the edge.
        pathRoundRect(cr, 4, 4, w - 8, h - 8, 28);
        fillVertical(cr, hex(0xfff6e0), hex(0xf2dcb0), 0, h);
        setColour(cr, hex(0xb07a3a));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    t.add("game_ui", ui("bar_back"), 300, 32, [](cairo_t* cr, double w, double h) {
        pathRoundRect(cr, 1, 1, w - 2, h - 2, h / 2);
        setColour(cr, hex(0x2a1f4a), 0.85);
        cairo_fill(cr);
    });
    // Has the same frame size as bar_back and an inset of 4 against 1, so when laid over it in the
    // same place a 3 pixel rim of the back stays visible.
    t.add("game_ui", ui("bar_fill"), 300, 32, [](cairo_t* cr, double w, double h) {
        pathRoundRect(cr, 4, 4, w - 8, h - 8, h / 2 - 4);
        fillVertical(cr, hex(0x9af06a), hex(0x3cc44c), 0, h);
    });
    t.add("game_ui", ui("heart"), 64, 64, [](cairo_t* cr, double w, double h) {
        pathHeart(cr, w / 2, h / 2, w / 2 - 6);
        fillShaded(cr, hex(0xff4a6a), w / 2, h / 2, w / 2, 3);
        gloss(cr, w / 2, h / 2, w / 2 - 8);
    });
    t.add("game_ui", ui("coin"), 64, 64, [](cairo_t* cr, double w, double h) {
        badge(cr, w, h, hex(0xffc928));
        pathStar(cr, w / 2, h / 2 + 1, 14, 6, 5);
        setColour(cr, hex(0xc08a10));
        cairo_fill(cr);
    });
    // Both frames have the same box and size and differ by the tick alone, so one can replace the
    // other in place. on is captured by value, which gives each callback its own state.
    for (bool on : {false, true}) {
        t.add("game_ui", ui(on ? "check_on" : "check_off"), 56, 56,
              [on](cairo_t* cr, double w, double h) {
                  pathRoundRect(cr, 3, 3, w - 6, h - 6, 10);
                  fillShaded(cr, hex(0xfff6e0), w / 2, h / 2, w / 2, 3);
                  if (on) {
                      // The tick's points are fixed pixels chosen for the 56 pixel frame and do
                      // not scale with w and h.
                      pathLine(cr, {13, 28, 24, 40, 44, 14});
                      setColour(cr, hex(0x3cc44c));
                      cairo_set_line_width(cr, 8);
                      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                      cairo_stroke(cr);
                  }
              });
    }
    for (int d = 0; d <= 9; ++d) {
        const std::string s = std::to_string(d);
        // The ten digits share one 40 x 56 cell. Packing trims the empty margins, but the
        // untrimmed size and the offset are recorded too, so the common cell can be restored.
        t.add("count_stone", "image/plist/count_stone/num_" + s + ".png", 40, 56,
              [s](cairo_t* cr, double w, double h) {
                  drawText(cr, s, w / 2, h / 2, 44, hex(0xffffff), kInk, 4);
              });
    }
}

}  // namespace

// The entry point that registers the frames of this group. Calls to add hand over a name, a size
// and a callback; the callback takes its measurements from the size given beside it.
void addUiFrames(FrameTable& t) {
    addIcons(t);
    addBanners(t);
    addLevelKindButtons(t);
    addWidgets(t);
    t.add("game_ui", ui("item_tick"), 48, 48, [](cairo_t* cr, double w, double h) {
        badge(cr, w, h, hex(0x3cc44c));
        // Fixed pixels for the 48 pixel frame, whose badge has a radius of 21; another frame size
        // would need new points.
        pathLine(cr, {12, 25, 21, 34, 36, 15});
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    });
}

}  // namespace art
